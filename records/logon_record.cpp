#include "records/logon_record.h"

#include "records/byte_codec.h"

namespace records {

bool LogonRecord::PasswordsRequired() const { return RequirePasswords.View() == "Y" || RequirePasswords.View() == "y"; }

bool FullAccess(const LogonRecord& logon) {
  return !logon.PasswordsRequired() || logon.LogonPassword == logon.SystemPassword;
}

LogonRecord::Bytes LogonRecord::Encode() const {
  Bytes bytes{};
  FieldWriter w(bytes);
  w.Text(logon_offset::kSystemPassword, SystemPassword);
  w.Int16(logon_offset::kLogonUserId, LogonUserId);
  w.Text(logon_offset::kLogonPassword, LogonPassword);
  w.Text(logon_offset::kRequirePasswords, RequirePasswords);
  return bytes;
}

LogonRecord LogonRecord::Decode(const Bytes& bytes) {
  const FieldReader r(bytes);
  LogonRecord record;
  record.SystemPassword = r.Text<9>(logon_offset::kSystemPassword);
  record.LogonUserId = r.Int16(logon_offset::kLogonUserId);
  record.LogonPassword = r.Text<9>(logon_offset::kLogonPassword);
  record.RequirePasswords = r.Text<1>(logon_offset::kRequirePasswords);
  return record;
}

}  // namespace records
