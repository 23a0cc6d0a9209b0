#pragma once
// Register puts the create functions of the world reserves (the world map, the six continents, the
// unlocked notice), the stock markets and the town in the game manager's table, with their popups.

void RegisterWorldScreens();
