// The quiz played through the program as a player plays it: the answers found in the screen's
// tree, the counters in the save, the prize and the ticket, also across a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "game/QuizBank.h"
#include "tests/game/QuizBankSupport.h"
#include "tests/game/RunnerSupport.h"

namespace {

const std::string kSeed = "--seed 19";

// A saved game with one quiz ticket, launched again so that it is loaded.
const std::string kWithTicket =
    "frames 5\n"
    "set QuizTicketsCount int 1\n"
    "restart\n"
    "frames 5\n"
    "game show 38\n"
    "frames 30\n";
// Enter Quiz, and wait until the answers are open.
const std::string kEnter = "press 38 23\nframes 40\n";
// The pause after a right answer (3 s after the fifth), then the next question's entrance.
const std::string kNext = "frames 220\n";

struct Shown {
  int id = -1;          // the bank row of the question shown
  int correctTag = -1;  // the answer button showing its correct answer
  std::string counter;  // "N/10"
};

std::string Field(const std::string& line, const std::string& name) {
  std::smatch m;
  if (std::regex_search(line, m,
                        std::regex("\"" + name + "\":(\"(?:[^\"\\\\]|\\\\.)*\"|\\[[^\\]]*\\]|[^,}]*)")))
    return m[1];
  return "";
}

// A string member without its quotes.
std::string Text(const std::string& line, const std::string& name) {
  const std::string raw = Field(line, name);
  return raw.size() >= 2 && raw.front() == '"' ? raw.substr(1, raw.size() - 2) : raw;
}

// What the visible nodes of `tree 38` show: the question, its answers' labels and their buttons.
Shown ReadTree(const std::string& out) {
  Shown shown;
  std::map<std::string, std::string> labelAt;  // position -> text
  std::map<std::string, int> buttonAt;         // position -> tag
  std::vector<std::string> texts;
  for (const std::string& line : runner::Lines(out, "{")) {
    if (Field(line, "visible") != "true" || Field(line, "depth") != "1") continue;
    const std::string type = Text(line, "type"), position = Field(line, "position");
    if (type == "Label") {
      const std::string text = Text(line, "text");
      labelAt[position] = text;
      texts.push_back(text);
      if (std::regex_match(text, std::regex("[0-9]+/10"))) shown.counter = text;
    }
    if (type == "Sprite" && Text(line, "picture") == "btn_quiz_answer.png")
      buttonAt[position] = std::stoi(Field(line, "tag"));
  }
  const auto& bank = ShippedQuizBank();
  for (size_t id = 0; id < bank.size() && shown.id < 0; ++id) {
    if (std::find(texts.begin(), texts.end(), bank[id].question) == texts.end()) continue;
    for (const auto& [position, tag] : buttonAt)
      if (labelAt[position] == bank[id].answers[0]) shown.id = static_cast<int>(id), shown.correctTag = tag;
  }
  return shown;
}

std::string Get(const std::string& out, const std::string& key) {
  const auto lines = runner::Lines(out, key + "=");
  return lines.empty() ? "<none>" : lines.back().substr(key.size() + 1);
}

std::string Key(int id, const char* counter) { return "QuizQuestion" + std::to_string(id) + "_" + counter; }

void CopyFolder(const std::string& from, const std::string& to) {
  std::filesystem::copy(
      from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

TEST(QuizRunner, TheShownQuestionsCorrectAnswerAdvancesAndCounts) {
  runner::DataFolder data, again;
  // First look at the question, then play the same seeded launch again and answer it.
  runner::RunScript(data.path(), "frames 5\n", nullptr, 1000000, kSeed);
  CopyFolder(data.path(), again.path());
  const Shown first =
      ReadTree(runner::RunScript(data.path(), kWithTicket + kEnter + "tree 38\n", nullptr, 1000000, kSeed));
  ASSERT_GE(first.id, 0) << "no bank question with its answers on screen";
  EXPECT_EQ(first.counter, "1/10");

  const std::string out = runner::RunScript(
      again.path(),
      kWithTicket + kEnter + "press 38 " + std::to_string(first.correctTag) + "\n" + kNext +
          "tree 38\ngame save\nget " + Key(first.id, "AnswerCorrectCount") + "\nget QuizTicketsCount\n",
      nullptr, 1000000, kSeed);
  const Shown second = ReadTree(out);
  EXPECT_EQ(second.counter, "2/10");
  EXPECT_NE(second.id, first.id);
  EXPECT_EQ(Get(out, Key(first.id, "AnswerCorrectCount")), "1");
  EXPECT_EQ(Get(out, "QuizTicketsCount"), "1") << "the ticket is still held while the quiz runs";
}

TEST(QuizRunner, AQuitCountsAQuitAndPaysTheCashWon) {
  runner::DataFolder data;
  const std::string out =
      runner::RunScript(data.path(),
                        kWithTicket + "game cash\n" + kEnter + "game quiz-answer right\n" + kNext +
                            "tree 38\npress 38 176\nframes 30\npress 38 45\nframes 40\n"
                            "get QuizTicketsCount\nget Cash\nframes 70\nmenus\n",
                        nullptr, 1000000, kSeed);
  const Shown quitOn = ReadTree(out);
  ASSERT_GE(quitOn.id, 0);
  const long cashBefore = std::stol(runner::Lines(out, "Cash=").front().substr(5));
  EXPECT_EQ(std::stol(Get(out, "Cash")), cashBefore + 5) << "the first answer's 5";
  EXPECT_EQ(Get(out, "QuizTicketsCount"), "0");
  EXPECT_EQ(runner::Lines(out, "menus").back(), "menus full=0 overlay=38") << "back in the quiz's main state";
  const std::string after =
      runner::RunScript(data.path(), "frames 5\nget " + Key(quitOn.id, "QuitCount") + "\n");
  EXPECT_EQ(Get(after, Key(quitOn.id, "QuitCount")), "1");
}

// The head's cash and experience counters would sit on the quiz's own prize counter and clock:
// the quiz shows neither, before the quiz or during a question.
TEST(QuizRunner, TheHeadShowsNoCashOrExperienceCounter) {
  runner::DataFolder data;
  const std::string out =
      runner::RunScript(data.path(),
                        "frames 5\nset Cash int 4321\nset XP int 8765\n" + kWithTicket +
                            "echo before\ntree 38\n" + kEnter + "echo question\ntree 38\n",
                        nullptr, 1000000, kSeed);
  ASSERT_EQ(ReadTree(out).counter, "1/10") << out;
  for (const char* look : {"before", "question"}) {
    const size_t from = out.find(std::string(look) + "\n");
    const size_t to = std::string(look) == "before" ? out.find("question\n") : out.size();
    ASSERT_NE(from, std::string::npos);
    for (const std::string& line : runner::Lines(out.substr(from, to - from), "{")) {
      if (Field(line, "visible") != "true") continue;
      EXPECT_NE(Text(line, "picture"), "icon_xp.png") << look;
      EXPECT_EQ(Text(line, "text").find("4321"), std::string::npos) << look;
      EXPECT_EQ(Text(line, "text").find("8765"), std::string::npos) << look;
    }
  }
}

TEST(QuizRunner, TenRightAnswersPayFiftyAndACrashKeepsPrizeAndTicketTogether) {
  runner::DataFolder data;
  std::string script = kWithTicket + "game cash\n" + kEnter;
  for (int q = 0; q < 10; ++q) script += "game quiz-answer right\n" + kNext;
  // The prize flies for half a second, then the game saves with the ticket used; then a kill.
  script +=
      "press 38 45\nframes 35\ncrash\nframes 5\nget Cash\nget QuizTicketsCount\ngame quiz-answer right\n";
  int status = -1;
  const std::string out = runner::RunScript(data.path(), script, &status, 1000000, kSeed);
  EXPECT_EQ(status, 0);
  const long cashBefore = std::stol(runner::Lines(out, "Cash=").front().substr(5));
  EXPECT_EQ(std::stol(Get(out, "Cash")), cashBefore + 50);
  EXPECT_EQ(Get(out, "QuizTicketsCount"), "0");
}

TEST(QuizRunner, QuizAnswerWithoutAQuestionSaysSoAndGoesOn) {
  runner::DataFolder data;
  const std::string script = data.path() + "/s.txt";
  std::ofstream(script) << "frames 5\ngame quiz-answer right\necho after\n";
  const std::string command = std::string(GUSHMORE_BINARY) + " --headless --data '" + data.path() +
                              "' --clock 1000000 --script '" + script + "' 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
  }
  EXPECT_NE(out.find("game quiz-answer: no question"), std::string::npos) << out;
  EXPECT_NE(out.find("after"), std::string::npos);
}

}  // namespace
