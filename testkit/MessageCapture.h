// The shell's message boxes caught for one test: each text, caption and set of buttons is kept, and the box is
// answered at once. The handler that was there before comes back afterwards.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class MessageCapture {
  public:
    struct Box {
        std::string text;
        std::string caption;
        UINT flags;
    };

    explicit MessageCapture(int answer = IDOK);
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // The texts shown so far, in order (the tests may clear them).
    std::vector<std::string>& Texts() { return texts_; }
    const std::vector<Box>& Boxes() const { return boxes_; }
    void Clear();
    void SetAnswer(int answer) { answer_ = answer; }

  private:
    static int Handler(const char* text, const char* caption, UINT flags);

    int answer_;
    std::vector<std::string> texts_;
    std::vector<Box> boxes_;
    MessageCapture* outer_;
};
