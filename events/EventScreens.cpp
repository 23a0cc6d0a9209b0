/*
 * Gathers the eight screens' registration calls and the welcome-back services behind one function,
 * so a new screen in this folder needs its own Register call added to the list.
 */
#include "events/EventScreens.h"

#include "events/CrisisLayer.h"
#include "events/ExchangeNotificationLayer.h"
#include "events/FreeGiftLayer.h"
#include "events/QuizLayer.h"
#include "events/SpinAndWinLayer.h"
#include "events/TasksLayer.h"
#include "events/VideoAdLayer.h"
#include "events/WelcomeBackLayer.h"

void RegisterEventScreens() {
  RegisterFreeGiftLayer();
  RegisterVideoAdLayer();
  RegisterSpinAndWinLayer();
  RegisterTasksLayer();
  RegisterWelcomeBackLayer();
  RegisterCrisisLayer();
  RegisterQuizLayer();
  RegisterExchangeNotificationLayer();
  InstallWelcomeBackServices();
}
