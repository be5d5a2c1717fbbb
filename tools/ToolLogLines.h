#pragma once
// The warnings and errors logged while it lives, kept instead of printed, so a content check can
// report what the game's readers said about a file as findings of that file.
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

class ToolLogLines {
 public:
  ToolLogLines() {
    previous_ = engine::Log::SetSink([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Log) lines.push_back(line);
    });
  }
  ~ToolLogLines() { engine::Log::SetSink(std::move(previous_)); }
  ToolLogLines(const ToolLogLines&) = delete;
  ToolLogLines& operator=(const ToolLogLines&) = delete;
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};
