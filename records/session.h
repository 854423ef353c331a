#pragma once
// Who works in this run of the diary, and in which folder: the logon as it
// stood when the run began, or as this run's own login or system password
// screen made it.
// Every screen decides from it what the person may do, so that a logon
// another run writes to the password file meanwhile changes nothing here.
#include <cstdint>

#include "records/logon_record.h"
#include "records/store.h"

namespace records {

struct Session {
  // The folder the run works on, which every read and update goes through.
  Store& store;
  LogonRecord logon;
  // A folder shared by accounts (folder_sharing.h) always asks who works
  // in it: only this run's own login with the system password opens
  // every screen, whatever the stored record says.
  bool shared_folder = false;

  bool FullAccess() const {
    return shared_folder ? logon.LogonPassword == logon.SystemPassword : records::FullAccess(logon);
  }
  std::int16_t UserId() const { return logon.LogonUserId; }
};

}  // namespace records
