#pragma once
// The one driver of the input screens.  A screen is a table of numbered
// steps: a field step reads one field, and Esc or the right button leaves
// the screen, Up or mouse up goes back to the step it names, and an
// accepted field goes on to its next step (or where its check says); an
// action step does what the screen does between its fields (draws, works
// out, saves) and names the step that follows.  "Go back to step N" is a
// step number, never a jump in the code.
#include <functional>
#include <span>
#include <type_traits>
#include <utility>

#include "console/field_options.h"

namespace console {

// The step number that leaves the screen.
inline constexpr int kLeaveForm = -1;

struct FormStep {
  // A field step: the field read, and how it ended.
  std::function<StepEnd()> field;
  int back = kLeaveForm;  // the step Up goes to
  int next = kLeaveForm;  // the step an accepted field goes on to
  // After an accepted field, when given: the step instead of `next` (the
  // screen's own check of the value, which may ask again).  An action step
  // has only this.
  std::function<int()> then;
};

// A field step; `read` returns how the field ended.
template <typename Read>
FormStep Field(Read read, int back, int next, std::function<int()> then = {}) {
  return {[read] {
            if constexpr (std::is_same_v<decltype(read()), FieldEnd>) {
              return read().Step();
            } else {
              return read();
            }
          },
          back, next, std::move(then)};
}

// An action step: what it does, and the step after it.
inline FormStep Action(std::function<int()> act) { return {{}, kLeaveForm, kLeaveForm, std::move(act)}; }

// Runs the steps from `first` until one leads out of the screen.
void RunForm(std::span<const FormStep> steps, int first = 0);

}  // namespace console
