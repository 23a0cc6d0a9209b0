// The fixed task list: target, experience points and description, by task id.
#include "game/TaskTable.h"

#include <iterator>

// Holds the tasks as constant rows whose position is the task id; the trailing numbers are only
// comments. Task builds its save keys from the id, so a row inserted or moved in the middle would
// tie saved progress to a different task, while a row added at the end leaves the earlier ids
// alone. Target and description are separate values, so a changed goal has to be edited in both.
// The target need not be the number in the text: task 73 names town level 1 but counts to 3, and
// task 120 counts to 1000.
const TaskRow kTaskTable[kTaskCount] = {
    {10, 100, "Buy first 10 oil platforms."},                        // 0
    {1, 100, "Hire a manager."},                                     // 1
    {1, 100, "Hire an investor."},                                   // 2
    {5, 100, "Collect Free Gift 5 times."},                          // 3
    {10, 100, "Watch video ads 10 times."},                          // 4
    {100, 300, "Level-up Oil Derrick 100 times."},                   // 5
    {100, 300, "Level-up Offshore Platform 100 times."},             // 6
    {100, 300, "Level-up Oil Storage 100 times."},                   // 7
    {100, 300, "Level-up Refinery 100 times."},                      // 8
    {100, 300, "Level-up Headquarters 100 times."},                  // 9
    {100, 300, "Level-up Petrol Station 100 times."},                // 10
    {100, 300, "Level-up Engineering 100 times."},                   // 11
    {100, 300, "Level-up Geo Camp 100 times."},                      // 12
    {100, 300, "Level-up Oil Extractor 100 times."},                 // 13
    {100, 300, "Level-up Science Lab 100 times."},                   // 14
    {1, 100, "Exchange oil for cash."},                              // 15
    {1, 100, "Win a prize on Spin & Win."},                          // 16
    {1, 100, "Reach a milestone."},                                  // 17
    {1, 200, "Share your stats."},                                   // 18
    {1, 100, "Get a badge."},                                        // 19
    {1, 300, "Produce billion barrels of oil."},                     // 20
    {200, 300, "Upgrade Oil Derrick 200 times."},                    // 21
    {200, 300, "Upgrade Offshore Platform 200 times."},              // 22
    {200, 300, "Upgrade Oil Storage 200 times."},                    // 23
    {200, 300, "Upgrade Oil Refinery 200 times."},                   // 24
    {200, 300, "Upgrade Headquarters 200 times."},                   // 25
    {200, 300, "Upgrade Petrol Station 200 times."},                 // 26
    {200, 300, "Upgrade Engineering 200 times."},                    // 27
    {200, 300, "Upgrade Geo Camp 200 times."},                       // 28
    {200, 300, "Upgrade Oil Extractor 200 times."},                  // 29
    {200, 300, "Upgrade Science Lab 200 times."},                    // 30
    {3, 100, "Exchange oil for cash 3 times."},                      // 31
    {1, 500, "Produce trillion barrels of oil."},                    // 32
    {300, 300, "Upgrade Oil Derrick 300 times."},                    // 33
    {300, 300, "Upgrade Offshore Platform 300 times."},              // 34
    {300, 300, "Upgrade Oil Storage 300 times."},                    // 35
    {300, 300, "Upgrade Oil Refinery 300 times."},                   // 36
    {300, 300, "Upgrade Headquarters 300 times."},                   // 37
    {300, 300, "Upgrade Petrol Station 300 times."},                 // 38
    {300, 300, "Upgrade Engineering 300 times."},                    // 39
    {300, 300, "Upgrade Geo Camp 300 times."},                       // 40
    {300, 300, "Upgrade Oil Extractor 300 times."},                  // 41
    {300, 300, "Upgrade Science Lab 300 times."},                    // 42
    {25, 200, "Collect 25 lifetime cash."},                          // 43
    {5, 200, "Hire 5 managers."},                                    // 44
    {5, 200, "Hire 5 investors."},                                   // 45
    {25, 100, "Rebuild a platform 25 times."},                       // 46
    {10, 100, "Win extra cash in Ved & Odado 10 times."},            // 47
    {400, 300, "Upgrade Oil Derrick 400 times."},                    // 48
    {400, 300, "Upgrade Offshore Platform 400 times."},              // 49
    {400, 300, "Upgrade Oil Storage 400 times."},                    // 50
    {400, 300, "Upgrade Oil Refinery 400 times."},                   // 51
    {400, 300, "Upgrade Headquarters 400 times."},                   // 52
    {400, 300, "Upgrade Petrol Station 400 times."},                 // 53
    {400, 300, "Upgrade Engineering 400 times."},                    // 54
    {400, 300, "Upgrade Geo Camp 400 times."},                       // 55
    {400, 300, "Upgrade Oil Extractor 400 times."},                  // 56
    {400, 300, "Upgrade Science Lab 400 times."},                    // 57
    {4, 400, "Exchange oil for cash 4 times."},                      // 58
    {10, 400, "View your stats 10 times."},                          // 59
    {10, 300, "Reach 10 milestones."},                               // 60
    {10, 600, "Win a prize on Spin & Win 10 times."},                // 61
    {50, 100, "Rebuild a platform 50 times."},                       // 62
    {500, 300, "Upgrade Oil Derrick 500 times."},                    // 63
    {500, 300, "Upgrade Offshore Platform 500 times."},              // 64
    {500, 300, "Upgrade Oil Storage 500 times."},                    // 65
    {500, 300, "Upgrade Oil Refinery 500 times."},                   // 66
    {500, 300, "Upgrade Headquarters 500 times."},                   // 67
    {500, 300, "Upgrade Petrol Station 500 times."},                 // 68
    {500, 300, "Upgrade Engineering 500 times."},                    // 69
    {500, 300, "Upgrade Geo Camp 500 times."},                       // 70
    {500, 300, "Upgrade Oil Extractor 500 times."},                  // 71
    {500, 300, "Upgrade Science Lab 500 times."},                    // 72
    {3, 500, "Complete town level 1."},                              // 73
    {3, 500, "Complete town level 2."},                              // 74
    {3, 500, "Complete town level 3."},                              // 75
    {3, 500, "Complete town level 4."},                              // 76
    {3, 500, "Complete town level 5."},                              // 77
    {3, 500, "Complete town level 6."},                              // 78
    {3, 500, "Complete town level 7."},                              // 79
    {3, 500, "Complete town level 8."},                              // 80
    {3, 500, "Complete town level 9."},                              // 81
    {2, 500, "Complete town level 10."},                             // 82
    {3, 500, "Complete town level 11."},                             // 83
    {3, 500, "Complete town level 12."},                             // 84
    {3, 500, "Complete town level 13."},                             // 85
    {3, 500, "Complete town level 14."},                             // 86
    {1000, 500, "Upgrade Oil Derrick 1000 times."},                  // 87
    {1000, 500, "Upgrade Offshore Platform 1000 times."},            // 88
    {1000, 500, "Upgrade Oil Storage 1000 times."},                  // 89
    {1000, 500, "Upgrade Oil Refinery 1000 times."},                 // 90
    {1000, 500, "Upgrade Headquarters 1000 times."},                 // 91
    {1000, 500, "Upgrade Petrol Station 1000 times."},               // 92
    {1000, 500, "Upgrade Engineering 1000 times."},                  // 93
    {1000, 500, "Upgrade Geo Camp 1000 times."},                     // 94
    {1000, 500, "Upgrade Oil Extractor 1000 times."},                // 95
    {1000, 500, "Upgrade Science Lab 1000 times."},                  // 96
    {100, 600, "Earn 100 cash from Free Gift."},                     // 97
    {1, 500, "Hire an investor temporary by watching a video ad."},  // 98
    {10, 300, "Hire 10 managers."},                                  // 99
    {10, 300, "Hire 10 investors."},                                 // 100
    {100, 500, "Collect 100 lifetime cash."},                        // 101
    {1, 500, "Enter stock market."},                                 // 102
    {5, 500, "Exchange oil for cash 5 times."},                      // 103
    {15, 400, "Hire 15 managers."},                                  // 104
    {15, 400, "Hire 15 investors."},                                 // 105
    {25, 400, "Reach 25 milestones."},                               // 106
    {1500, 500, "Upgrade Oil Derrick 1500 times."},                  // 107
    {1500, 500, "Upgrade Offshore Platform 1500 times."},            // 108
    {1500, 500, "Upgrade Oil Storage 1500 times."},                  // 109
    {1500, 500, "Upgrade Oil Refinery 1500 times."},                 // 110
    {1500, 500, "Upgrade Headquarters 1500 times."},                 // 111
    {1500, 500, "Upgrade Petrol Station 1500 times."},               // 112
    {1500, 500, "Upgrade Engineering 1500 times."},                  // 113
    {1500, 500, "Upgrade Geo Camp 1500 times."},                     // 114
    {1500, 500, "Upgrade Oil Extractor 1500 times."},                // 115
    {1500, 500, "Upgrade Science Lab 1500 times."},                  // 116
    {10, 500, "Share your stats 10 times."},                         // 117
    {25, 500, "Watch 25 video ads."},                                // 118
    {30, 500, "Win a prize on Spin & Win 30 times."},                // 119
    {1000, 1700, "Produce 1bb barrels of oil."},                     // 120
    {20, 500, "Hire 20 managers."},                                  // 121
    {20, 500, "Hire 20 investor."},                                  // 122
    {50, 500, "Reach 50 milestones."},                               // 123
    {250, 1000, "Collect 250 lifetime cash."},                       // 124
    {1000, 1000, "Produce 1dd barrels of oil."},                     // 125
    {2000, 500, "Upgrade Oil Derrick 2000 times."},                  // 126
    {2000, 500, "Upgrade Offshore Platform 2000 times."},            // 127
    {2000, 500, "Upgrade Oil Storage 2000 times."},                  // 128
    {2000, 500, "Upgrade Oil Refinery 2000 times."},                 // 129
    {2000, 500, "Upgrade Headquarters 2000 times."},                 // 130
    {2000, 500, "Upgrade Petrol Station 2000 times."},               // 131
    {2000, 500, "Upgrade Engineering 2000 times."},                  // 132
    {2000, 500, "Upgrade Geo Camp 2000 times."},                     // 133
    {2000, 500, "Upgrade Oil Extractor 2000 times."},                // 134
    {2000, 500, "Upgrade Science Lab 2000 times."},                  // 135
    {25, 500, "Hire 25 managers."},                                  // 136
    {25, 500, "Hire 25 investors."},                                 // 137
    {100, 600, "Reach 100 milestones."},                             // 138
    {1, 200, "Control oil reserves in Central Africa."},             // 139
    {1, 200, "Control oil reserves in East Africa."},                // 140
    {1, 800, "Control oil reserves in North Africa."},               // 141
    {1, 100, "Control oil reserves in South Africa."},               // 142
    {1, 100, "Control oil reserves in West Africa."},                // 143
    {1, 400, "Control oil reserves in North Australia."},            // 144
    {1, 100, "Control oil reserves in Queensland."},                 // 145
    {1, 200, "Control oil reserves in South Australia."},            // 146
    {1, 300, "Control oil reserves in Wales & Victoria."},           // 147
    {1, 500, "Control oil reserves in Western Australia."},          // 148
    {1, 600, "Control oil reserves in Central Asia."},               // 149
    {1, 700, "Control oil reserves in East Asia."},                  // 150
    {1, 1000, "Control oil reserves in Middle East."},               // 151
    {1, 800, "Control oil reserves in Siberia."},                    // 152
    {1, 300, "Control oil reserves in South Asia."},                 // 153
    {1, 200, "Control oil reserves in South-East Asia."},            // 154
    {1, 200, "Control oil reserves in East Europe."},                // 155
    {1, 400, "Control oil reserves in North Europe."},               // 156
    {1, 100, "Control oil reserves in South Europe."},               // 157
    {1, 200, "Control oil reserves in West Europe."},                // 158
    {1, 800, "Control oil reserves in Alaska."},                     // 159
    {1, 900, "Control oil reserves in Canada."},                     // 160
    {1, 400, "Control oil reserves in Central America."},            // 161
    {1, 500, "Control oil reserves in Mexico."},                     // 162
    {1, 800, "Control oil reserves in USA."},                        // 163
    {1, 600, "Control oil reserves in South America (central)."},    // 164
    {1, 900, "Control oil reserves in South America (north)."},      // 165
    {1, 300, "Control oil reserves in South America (south)."},      // 166
    {30, 500, "Hire 30 managers."},                                  // 167
    {30, 500, "Hire 30 investors."},                                 // 168
    {50, 500, "Watch 50 video ads."},                                // 169
    {1000, 1000, "Collect 1000 lifetime cash."},                     // 170
    {100, 500, "Watch 100 video ads."},                              // 171
    {35, 500, "Hire 35 managers."},                                  // 172
    {35, 500, "Hire 35 investors."},                                 // 173
    {2500, 1500, "Collect 2500 lifetime cash."},                     // 174
    {200, 700, "Reach 200 milestones."},                             // 175
    {40, 500, "Hire 40 managers."},                                  // 176
    {40, 500, "Hire 40 investors."},                                 // 177
    {2500, 500, "Upgrade Oil Derrick 2500 times."},                  // 178
    {2500, 500, "Upgrade Offshore Platform 2500 times."},            // 179
    {2500, 500, "Upgrade Oil Storage 2500 times."},                  // 180
    {2500, 500, "Upgrade Oil Refinery 2500 times."},                 // 181
    {2500, 500, "Upgrade Headquarters 2500 times."},                 // 182
    {2500, 500, "Upgrade Petrol Station 2500 times."},               // 183
    {2500, 500, "Upgrade Engineering 2500 times."},                  // 184
    {2500, 500, "Upgrade Geo Camp 2500 times."},                     // 185
    {2500, 500, "Upgrade Oil Extractor 2500 times."},                // 186
    {2500, 500, "Upgrade Science Lab 2500 times."},                  // 187
    {45, 500, "Hire 45 managers."},                                  // 188
    {45, 500, "Hire 45 investors."},                                 // 189
    {10, 1200, "Get 10 badges."},                                    // 190
    {25, 1200, "Share your stats 25 times."},                        // 191
    {50, 500, "Hire 50 managers."},                                  // 192
    {300, 800, "Reach 300 milestones."},                             // 193
    {60, 500, "Hire 60 managers."},                                  // 194
    {40, 1800, "Learn all skills."},                                 // 195
    {5000, 2200, "Collect 5.000 lifetime cash."},                    // 196
    {1, 500, "Unlock monsters."},                                    // 197
    {1, 500, "Unlock zombies."},                                     // 198
    {1, 500, "Unlock aliens."},                                      // 199
    {1, 500, "Unlock the robot."},                                   // 200
    {70, 500, "Hire 70 managers."},                                  // 201
    {80, 500, "Hire 80 managers."},                                  // 202
    {90, 500, "Hire 90 managers."},                                  // 203
    {3000, 500, "Upgrade Oil Derrick 3000 times."},                  // 204
    {3000, 500, "Upgrade Offshore Platform 3000 times."},            // 205
    {3000, 500, "Upgrade Oil Storage 3000 times."},                  // 206
    {3000, 500, "Upgrade Oil Refinery 3000 times."},                 // 207
    {3000, 500, "Upgrade Headquarters 3000 times."},                 // 208
    {3000, 500, "Upgrade Petrol Station 3000 times."},               // 209
    {3000, 500, "Upgrade Engineering 3000 times."},                  // 210
    {3000, 500, "Upgrade Geo Camp 3000 times."},                     // 211
    {3000, 500, "Upgrade Oil Extractor 3000 times."},                // 212
    {3000, 500, "Upgrade Science Lab 3000 times."},                  // 213
};
