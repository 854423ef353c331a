/*
 * Converts a master record to and from its 2111 bytes through one field list, EachField, and makes
 * cleared records.
 */
#include "records/master_record.h"

namespace records {

namespace o = master_offset;

namespace {

// The record's fields at their places, the one list for both directions:
// visit(offset, field) for each.  Only the codes with a second total have one.
template <typename Record, typename Visit>
void EachField(Record& m, Visit&& visit, bool totals = true) {
  visit(o::kUserId, m.UserId);
  visit(o::kPersonalPassword, m.PersonalPassword);
  visit(o::kUserName, m.UserName);
  visit(o::kAddress, m.Address);
  visit(o::kCityState, m.CityState);
  visit(o::kZipLine, m.ZipLine);
  visit(o::kSex, m.Sex);
  visit(o::kWeight, m.Weight);
  visit(o::kAge, m.Age);
  visit(o::kFitnessLevel, m.FitnessLevel);
  visit(o::kAerobicPoints, m.AerobicPoints);
  visit(o::kCaloriesBurned, m.CaloriesBurned);
  visit(o::kPrevFitnessLevel, m.PrevFitnessLevel);
  visit(o::kPrevAerobicPoints, m.PrevAerobicPoints);
  // Code 1 has its minutes at 381 and its miles at 405, so code 2 starts at 477. Miles and Second
  // stay 0 for codes without such a block.
  for (int code = 1; totals && code <= kExerciseCodes; ++code) {
    const auto c = static_cast<std::size_t>(code - 1);
    visit(o::MinutesBlock(code), m.Totals.Minutes[c]);
    if (SecondTotalOf(code) == SecondTotal::RealMiles) visit(o::SecondBlock(code), m.Totals.Miles[c]);
    if (SecondTotalOf(code) == SecondTotal::Rounded) visit(o::SecondBlock(code), m.Totals.Second[c]);
  }
  // Lies behind the totals at the fixed offset 2109, so it is read even when they are skipped.
  visit(o::kTestFitnessLevel, m.TestFitnessLevel);
}

}  // namespace

MasterRecord::Bytes MasterRecord::Encode() const {
  Bytes bytes{};
  FieldWriter w(bytes);
  // Always writes the totals: a record decoded with WithoutTotals would overwrite the stored ones
  // with zeros and must not be written back.
  EachField(*this, [&w](std::size_t at, const auto& field) { w.Put(at, field); });
  return bytes;
}

MasterRecord MasterRecord::Decode(const Bytes& bytes, Part part) {
  const FieldReader r(bytes);
  MasterRecord m;
  EachField(
      m, [&r](std::size_t at, auto& field) { r.Get(at, field); }, part == Part::Whole);
  return m;
}

MasterRecord ClearedMasterRecord(std::string_view blank) {
  // The numbers, UserId among them, are 0 from their member initializers, so only the texts need
  // setting.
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
