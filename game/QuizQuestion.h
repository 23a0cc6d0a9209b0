#pragma once
// One question of the quiz bank with the player's answer statistics, which stay on the device.
#include <string>

#include "engine/Node.h"

class QuizQuestion : public engine::Node {
 public:
  static QuizQuestion* create() { return engine::makeNode<QuizQuestion>(); }
  const char* typeName() const override { return "QuizQuestion"; }

  void Setup(int id, const std::string& question, const std::string& correct, const std::string& wrong1,
             const std::string& wrong2, const std::string& wrong3);
  void LoadState();
  // Writes only when a counter changed since the last save or load.
  void SaveState();

  void AddAnswerCorrect() { ++answerCorrectCount_, changed_ = true; }
  void AddAnswerWrong() { ++answerWrongCount_, changed_ = true; }
  void AddQuit() { ++quitCount_, changed_ = true; }
  void AddTimeOut() { ++timeOutCount_, changed_ = true; }

  int GetId() const { return id_; }
  const std::string& GetQuestion() const { return question_; }
  const std::string& GetCorrectAnswer() const { return correct_; }
  const std::string& GetWrongAnswer(int i) const { return wrong_[i < 0 || i > 2 ? 0 : i]; }
  int GetAnswerCorrectCount() const { return answerCorrectCount_; }
  int GetAnswerWrongCount() const { return answerWrongCount_; }
  int GetQuitCount() const { return quitCount_; }
  int GetTimeOutCount() const { return timeOutCount_; }

 private:
  int id_ = 0;
  std::string question_;
  std::string correct_;
  std::string wrong_[3];
  int answerCorrectCount_ = 0;
  int answerWrongCount_ = 0;
  int quitCount_ = 0;
  int timeOutCount_ = 0;
  bool changed_ = false;
};
