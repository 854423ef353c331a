/*
 * Turns the logon record into its 24 bytes and back, and answers who may do what from its fields.
 * Encode and Decode share EachField, so an offset changed there changes for both.
 */
#include "records/logon_record.h"

#include "records/byte_codec.h"

namespace records {

bool LogonRecord::PasswordsRequired() const { return RequirePasswords.View() == "Y" || RequirePasswords.View() == "y"; }

bool FullAccess(const LogonRecord& logon) {
  // With the flag off the passwords are not compared at all.
  return !logon.PasswordsRequired() || logon.LogonPassword == logon.SystemPassword;
}

namespace {

// The record's fields at their places, the one list for both directions.
template <typename Record, typename Visit>
void EachField(Record& record, Visit&& visit) {
  // Record is const when encoding and not when decoding, which lets one list serve both. Each
  // visit carries its own offset, so their order does not matter.
  visit(logon_offset::kSystemPassword, record.SystemPassword);
  visit(logon_offset::kLogonUserId, record.LogonUserId);
  visit(logon_offset::kLogonPassword, record.LogonPassword);
  visit(logon_offset::kRequirePasswords, record.RequirePasswords);
}

}  // namespace

LogonRecord::Bytes LogonRecord::Encode() const {
  Bytes bytes{};
  FieldWriter w(bytes);
  EachField(*this, [&w](std::size_t at, const auto& field) { w.Put(at, field); });
  return bytes;
}

LogonRecord LogonRecord::Decode(const Bytes& bytes) {
  const FieldReader r(bytes);
  LogonRecord record;
  EachField(record, [&r](std::size_t at, auto& field) { r.Get(at, field); });
  return record;
}

}  // namespace records
