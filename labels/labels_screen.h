#pragma once
namespace labels {

// The one screen of labels: the ID range, test labels, the run.
void LabelsScreen();

// Six lines a label for every user from..to with a master file, in ID order.
void PrintLabels(int from, int to);

}  // namespace labels
