#pragma once
// The screens of this folder (the task list, the timed cash popups, the spin-and-win wheel, welcome
// back, the business crisis, the quiz and the exchange tip): Register puts each one's create
// function in the game manager's table.
void RegisterEventScreens();
// Lets the offline catch-up consult the popups and prime the welcome-back screen.
void InstallWelcomeBackServices();
