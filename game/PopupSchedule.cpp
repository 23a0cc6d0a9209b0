/*
 * Keeps the popup rows in one shared list, sorted as they are registered.
 */
#include "game/PopupSchedule.h"

#include <algorithm>

namespace {

// Built on first call, so rows can be registered during static initialisation in whatever order.
std::vector<PopupRow>& Rows() {
  static std::vector<PopupRow> rows;
  return rows;
}

bool Before(const PopupRow& a, const PopupRow& b) {
  return a.step != b.step ? a.step < b.step : a.menu < b.menu;
}

}  // namespace

void RegisterPopup(const PopupRow& row) {
  std::vector<PopupRow>& rows = Rows();
  // Step and menu are the sort key, so overwriting keeps the order.
  auto same = std::find_if(rows.begin(), rows.end(),
                           [&](const PopupRow& r) { return r.menu == row.menu && r.step == row.step; });
  if (same != rows.end()) {
    *same = row;
    return;
  }
  rows.insert(std::upper_bound(rows.begin(), rows.end(), row, Before), row);
}

const std::vector<PopupRow>& GetPopupSchedule() { return Rows(); }
