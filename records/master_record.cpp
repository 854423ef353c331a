#include "records/master_record.h"

namespace records {

namespace o = master_offset;

MasterRecord::Bytes MasterRecord::Encode() const {
  Bytes bytes{};
  FieldWriter w(bytes);
  w.Int16(o::kUserId, UserId);
  w.Text(o::kPersonalPassword, PersonalPassword);
  w.Text(o::kUserName, UserName);
  w.Text(o::kAddress, Address);
  w.Text(o::kCityState, CityState);
  w.Text(o::kZipLine, ZipLine);
  w.Text(o::kSex, Sex);
  w.Int16(o::kWeight, Weight);
  w.Int16(o::kAge, Age);
  w.Months(o::kFitnessLevel, FitnessLevel);
  w.Months(o::kAerobicPoints, AerobicPoints);
  w.Months(o::kCaloriesBurned, CaloriesBurned);
  w.Months(o::kPrevFitnessLevel, PrevFitnessLevel);
  w.Months(o::kPrevAerobicPoints, PrevAerobicPoints);
  for (int code = 1; code <= kExerciseCodes; ++code) {
    const auto c = static_cast<std::size_t>(code - 1);
    w.Months(o::MinutesBlock(code), Totals.Minutes[c]);
    if (SecondTotalOf(code) == SecondTotal::RealMiles) w.Months(o::SecondBlock(code), Totals.Miles[c]);
    if (SecondTotalOf(code) == SecondTotal::Rounded) w.Months(o::SecondBlock(code), Totals.Second[c]);
  }
  w.Int16(o::kTestFitnessLevel, TestFitnessLevel);
  return bytes;
}

MasterRecord MasterRecord::Decode(const Bytes& bytes) {
  const FieldReader r(bytes);
  MasterRecord m;
  m.UserId = r.Int16(o::kUserId);
  m.PersonalPassword = r.Text<9>(o::kPersonalPassword);
  m.UserName = r.Text<20>(o::kUserName);
  m.Address = r.Text<25>(o::kAddress);
  m.CityState = r.Text<25>(o::kCityState);
  m.ZipLine = r.Text<25>(o::kZipLine);
  m.Sex = r.Text<1>(o::kSex);
  m.Weight = r.Int16(o::kWeight);
  m.Age = r.Int16(o::kAge);
  m.FitnessLevel = r.Months16(o::kFitnessLevel);
  m.AerobicPoints = r.MonthsReal(o::kAerobicPoints);
  m.CaloriesBurned = r.MonthsReal(o::kCaloriesBurned);
  m.PrevFitnessLevel = r.Months16(o::kPrevFitnessLevel);
  m.PrevAerobicPoints = r.MonthsReal(o::kPrevAerobicPoints);
  for (int code = 1; code <= kExerciseCodes; ++code) {
    const auto c = static_cast<std::size_t>(code - 1);
    m.Totals.Minutes[c] = r.Months16(o::MinutesBlock(code));
    if (SecondTotalOf(code) == SecondTotal::RealMiles) m.Totals.Miles[c] = r.MonthsReal(o::SecondBlock(code));
    if (SecondTotalOf(code) == SecondTotal::Rounded) m.Totals.Second[c] = r.Months16(o::SecondBlock(code));
  }
  m.TestFitnessLevel = r.Int16(o::kTestFitnessLevel);
  return m;
}

MasterRecord ClearedMasterRecord(std::string_view blank) {
  MasterRecord m;
  m.PersonalPassword = blank;
  m.UserName = blank;
  m.Address = blank;
  m.CityState = blank;
  m.ZipLine = blank;
  m.Sex = blank;
  return m;
}

}  // namespace records
