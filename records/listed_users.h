#pragma once
// A reader's walk over a range of user IDs that skips the IDs without a
// user once they prove many: after 32 IDs in a row had neither a master nor
// a history file, one listing of the folder tells which IDs have them, and
// only those are looked for from then on.  A full folder is never listed;
// one that cannot be listed has every ID looked for.  A file made after the
// listing is missed as if its ID had already been passed.
#include <bitset>

#include "records/file_names.h"

namespace records {

class ListedUsers {
 public:
  // Whether the files of user_id may be there, to be looked for.
  bool MayHave(int user_id) const {
    return state_ != State::kListed || present_.test(static_cast<std::size_t>(user_id));
  }
  // Told after each ID looked for: whether its files were there.
  void Found(bool there);

  static constexpr int kMissesBeforeListing = 32;

 private:
  enum class State { kLooking, kListed, kUnlistable };
  void List();

  State state_ = State::kLooking;
  int misses_ = 0;
  std::bitset<kLastUserId + 1> present_;
};

}  // namespace records
