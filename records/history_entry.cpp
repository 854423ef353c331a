/*
 * Turns a history record into its stored bytes and back. One template pairs each field with its
 * offset, and Encode and Decode both walk that list, one with a writer and one with a reader, so
 * the two directions cannot disagree about the layout.
 */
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
  // Only the two month digits are checked, not the year or day: "240315" gives 3, while "241301"
  // and any text shorter than four characters give 0.
  if (date.size() < 4 || date[2] < '0' || date[2] > '9' || date[3] < '0' || date[3] > '9') return 0;
  const int month = (date[2] - '0') * 10 + (date[3] - '0');
  return month >= 1 && month <= 12 ? month : 0;
}

namespace {

// The entry's fields at their places, the one list for both directions.
template <typename Entry, typename Visit>
void EachField(Entry& e, Visit&& visit) {
  visit(o::kHeaderMark, e.HeaderMark);
  visit(o::kEntryDate, e.EntryDate);
  visit(o::kExerciseCode, e.ExerciseCode);
  visit(o::kEntryField1, e.EntryField1);
  visit(o::kEntryField2, e.EntryField2);
  visit(o::kEntryField3, e.EntryField3);
  visit(o::kEntryPoints, e.EntryPoints);
  visit(o::kEntryCalories, e.EntryCalories);
}

}  // namespace

HistoryEntry::Bytes HistoryEntry::Encode() const {
  Bytes bytes{};
  FieldWriter w(bytes);
  EachField(*this, [&w](std::size_t at, const auto& field) { w.Put(at, field); });
  return bytes;
}

HistoryEntry HistoryEntry::Decode(const Bytes& bytes) {
  const FieldReader r(bytes);
  HistoryEntry e;
  EachField(e, [&r](std::size_t at, auto& field) { r.Get(at, field); });
  return e;
}

}  // namespace records
