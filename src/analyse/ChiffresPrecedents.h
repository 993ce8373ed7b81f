#pragma once

#include <optional>

class QTableWidget;

// While the solver works on a new setup of the same loop, a table keeps the last figures, greyed:
// the ones a user was comparing stay in sight until the new ones come. Another loop (a new
// calculation in the main window) or a failure clears them.
class TChiffresPrecedents {
 public:
  // `frequenceMHz`: the loop's. `prets`: the table is about to show fresh figures, which are
  // remembered as this loop's. Otherwise, true where the table keeps its last ones, now greyed.
  bool Garder(QTableWidget& table, std::optional<double> frequenceMHz, bool prets, bool enCours);

 private:
  std::optional<double> FFrequence;  // of the loop whose figures the table holds
};
