#pragma once
// The registration of every screen of this folder: RegisterManagementScreens puts their create
// functions in the game manager's table under their menu ids.
#include "screens/BankLayer.h"
#include "screens/BridgeLayer.h"
#include "screens/ManagersLayer.h"

void RegisterManagementScreens();
