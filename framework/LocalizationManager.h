#pragma once
// The current language and, per language, an optional table of translated texts. The game ships its
// texts in English only: it loads no table and never changes the language.
#include <map>
#include <string>

#include "engine/Plist.h"
#include "framework/Language.h"

class LocalizationManager {
 public:
  static LocalizationManager* Instance();

  LocalizationManager();
  ~LocalizationManager();
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  LanguageType GetCurrentLanguage() const { return currentLanguage_; }
  void SetCurrentLanguage(LanguageType language) { currentLanguage_ = language; }

  // Reads the property list (a dictionary of key to text) for the language; a language keeps the
  // first table it got. False when the file cannot be read as a dictionary.
  bool LoadLanguage(const char* plistFile, LanguageType language);
  // The key's text in the current (or the given) language; the default without a table, key or text.
  std::string LocalizedString(const char* key, const std::string& def) const;
  std::string LocalizedString(const char* key, LanguageType language, const std::string& def) const;
  static bool IsLatinLanguage(LanguageType language);

 private:
  LocalizationManager* previous_;  // in use again when this one ends
  LanguageType currentLanguage_ = LanguageType::English;
  std::map<LanguageType, engine::PlistValue> tables_;
};
