// The shell's message boxes caught for one test: each text, caption and set of buttons is kept, and the box is
// answered at once. The errors the shell would show in its error windows are caught too: their user messages join
// the texts (a box without caption or buttons) and their dumps are kept apart. The handler that was there before comes
// back afterwards.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CXError;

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
    // The dumps of the errors shown, in order.
    const std::vector<std::string>& Errors() const { return errors_; }

  private:
    static int Handler(const char* text, const char* caption, UINT flags);
    static int ErrorHandler(const CXError* error);

    int answer_;
    std::vector<std::string> texts_;
    std::vector<Box> boxes_;
    std::vector<std::string> errors_;
    MessageCapture* outer_;
};
