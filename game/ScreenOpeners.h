#pragma once
// The one way into each screen that other code primes before it opens: the screen is told what
// to show, then the menu scene shows it. Each is defined in its screen's own file, so a caller
// needs neither the screen's class nor its menu id.
#include "game/GameIds.h"

class BigNumber;

// The milestone popup for a platform kind's milestone (1 to 102) just reached; it pays on show.
void ShowMilestonePopup(int kind, int milestone);
// The managers of a platform kind, on its first manager or on the next one to hire; its back opens
// backMenu once (None: back closes it).
void ShowManagers(PlatformKind kind, bool openOnNextToHire, MenuLayerId backMenu = MenuLayerId::None);
// The investors screen.
void ShowInvestors();
// The investors screen on one investor; its back opens backMenuId once (-1: back closes it).
void ShowInvestor(int investor, int backMenuId);
// The bank; its back returns to the screen of the back-layer code (None only closes it).
void ShowBank(BankOnBackLayer backLayer);
// Welcome back, with the time away and the oil produced meanwhile.
void ShowWelcomeBack(double seconds, const BigNumber& oil);
