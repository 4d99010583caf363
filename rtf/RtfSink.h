// What the RTF reader hands over as it reads: the state of the group it is in, and each token to a sink.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// The reader's state, saved at "{" and given back at the matching "}".
struct RtfReaderState {
    bool groupJustOpened = false;
    bool skip = false;
    int mode = 0;         // 0 text to the sink, 1 skip to the end of the group, 2 collect into the token buffer
    int destination = 0;  // 1 colour table, 5 font table
    // What the fragment sink did with this group's opening brace.
    bool bracePending = false;
    bool braceWritten = false;
};

enum { RTF_MODE_TEXT = 0, RTF_MODE_SKIP = 1, RTF_MODE_COLLECT = 2 };
enum { RTF_DEST_COLOURS = 1, RTF_DEST_FONTS = 5 };
// Answers of a sink's ControlWord.
enum { RTF_WORD_GROUP = 0, RTF_WORD_CONTINUE = 1, RTF_WORD_SKIP_GROUP = 2, RTF_WORD_FAIL = 3 };

class IRtfSink {
  public:
    virtual ~IRtfSink() = default;
    virtual int Begin() { return 1; }
    virtual void Char(unsigned char byte) = 0;
    // A run of text bytes, none of them 0: the same as Char for each.
    virtual void Text(const unsigned char* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i)
            Char(bytes[i]);
    }
    virtual void End() {}
    virtual void ControlSymbol(unsigned char byte) = 0;
    // parameter: the digits as read (with their sign), empty without parameter.
    virtual int ControlWord(const std::string& word, int64_t value, bool hasValue, const std::string& parameter) = 0;
    virtual void SetState(RtfReaderState* state) = 0;
    virtual void GroupEnd() = 0;
    virtual void GroupStart() {}
    virtual void ColourEntryEnd() = 0;
    virtual void FontEntryEnd(const std::string& name) = 0;
};

// Control words are ASCII letters: compared without case, letter by letter.
inline bool RtfSameWord(const std::string& word, const char* name) {
    size_t i = 0;
    for (; i < word.size() && name[i]; ++i)
        if ((word[i] | 0x20) != (name[i] | 0x20))
            return false;
    return i == word.size() && !name[i];
}
