#pragma once
#include "console/console.h"
#include "records/store.h"
// Layer labels: the labels program; includes program/, printing/, console/, records/, platform/ and base/.
namespace labels {

// The one screen of labels: the ID range, test labels, the run.
void LabelsScreen(console::Console& con, records::Store& store);

// Six lines a label for every user from..to with a master file, in ID order.
void PrintLabels(console::Console& con, records::Store& store, int from, int to);

}  // namespace labels
