/*
 * Runs a table of steps by number, each step giving the number of the one after it, until a number
 * falls outside the table. Leaving or going back skips the step's own check.
 */
#include "console/form.h"

namespace console {

namespace {

int After(const FormStep& step) {
  if (!step.field) return step.then();
  switch (step.field()) {
    case StepEnd::Leave:
      return kLeaveForm;
    case StepEnd::Back:
      return step.back;
    case StepEnd::Next:
      break;
  }
  return step.then ? step.then() : step.next;
}

}  // namespace

void RunForm(std::span<const FormStep> steps, int first) {
  for (int step = first; step >= 0 && step < static_cast<int>(steps.size());) {
    step = After(steps[static_cast<std::size_t>(step)]);
  }
}

}  // namespace console
