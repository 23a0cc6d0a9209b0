#pragma once
// Languages the fonts and localised picture names know. The game ships English only.
enum class LanguageType {
  English,
  Chinese,
  French,
  Italian,
  German,
  Spanish,
  Russian,
  Korean,
  Japanese,
  Hungarian
};
