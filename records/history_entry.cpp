#include "records/history_entry.h"

#include "records/byte_codec.h"

namespace records {

namespace o = history_offset;

HistoryEntry HistoryEntry::Header() {
  HistoryEntry h;
  h.HeaderMark = 1;
  return h;
}

int HistoryEntry::Month() const {
  const std::string_view date = EntryDate.View();
  if (date.size() < 4 || date[2] < '0' || date[2] > '9' || date[3] < '0' || date[3] > '9') return 0;
  const int month = (date[2] - '0') * 10 + (date[3] - '0');
  return month >= 1 && month <= 12 ? month : 0;
}

HistoryEntry::Bytes HistoryEntry::Encode() const {
  Bytes bytes{};
  FieldWriter w(bytes);
  w.Int16(o::kHeaderMark, HeaderMark);
  w.Text(o::kEntryDate, EntryDate);
  w.Int16(o::kExerciseCode, ExerciseCode);
  w.Real(o::kEntryField1, EntryField1);
  w.Real(o::kEntryField2, EntryField2);
  w.Real(o::kEntryField3, EntryField3);
  w.Real(o::kEntryPoints, EntryPoints);
  w.Real(o::kEntryCalories, EntryCalories);
  return bytes;
}

HistoryEntry HistoryEntry::Decode(const Bytes& bytes) {
  const FieldReader r(bytes);
  HistoryEntry e;
  e.HeaderMark = r.Int16(o::kHeaderMark);
  r.LoadText(o::kEntryDate, e.EntryDate);
  e.ExerciseCode = r.Int16(o::kExerciseCode);
  e.EntryField1 = r.Real(o::kEntryField1);
  e.EntryField2 = r.Real(o::kEntryField2);
  e.EntryField3 = r.Real(o::kEntryField3);
  e.EntryPoints = r.Real(o::kEntryPoints);
  e.EntryCalories = r.Real(o::kEntryCalories);
  return e;
}

}  // namespace records
