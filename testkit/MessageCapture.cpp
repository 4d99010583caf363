#include "MessageCapture.h"

#include "Messages.h"

namespace {

MessageCapture* gCurrent = nullptr;

}  // namespace

MessageCapture::MessageCapture(int answer) : answer_(answer), outer_(gCurrent) {
    gCurrent = this;
    SetMessageHandler(Handler);
}

MessageCapture::~MessageCapture() {
    gCurrent = outer_;
    SetMessageHandler(outer_ ? Handler : nullptr);
}

void MessageCapture::Clear() {
    texts_.clear();
    boxes_.clear();
}

int MessageCapture::Handler(const char* text, const char* caption, UINT flags) {
    MessageCapture* capture = gCurrent;
    if (!capture)
        return IDOK;
    capture->texts_.push_back(text ? text : "");
    capture->boxes_.push_back({text ? text : "", caption ? caption : "", flags});
    return capture->answer_;
}
