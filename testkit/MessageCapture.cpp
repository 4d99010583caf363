/*
 * Routes the shell's message-box and error-display hooks to the innermost live capture. Each
 * constructor chains itself through outer_ and the file's current pointer, and the destructor
 * unchains it. The two static handlers record into whichever capture is current.
 */
#include "MessageCapture.h"

#include "Messages.h"
#include "XError.h"

namespace {

MessageCapture* gCurrent = nullptr;

}  // namespace

MessageCapture::MessageCapture(int answer) : answer_(answer), outer_(gCurrent) {
    gCurrent = this;
    SetMessageHandler(Handler);
    SetErrorDisplayHandler(ErrorHandler);
}

// Captures must end in reverse order of creation; the hooks stay installed while an outer capture
// remains.
MessageCapture::~MessageCapture() {
    gCurrent = outer_;
    SetMessageHandler(outer_ ? Handler : nullptr);
    SetErrorDisplayHandler(outer_ ? ErrorHandler : nullptr);
}

void MessageCapture::Clear() {
    texts_.clear();
    boxes_.clear();
    errors_.clear();
}

int MessageCapture::Handler(const char* text, const char* caption, UINT flags) {
    MessageCapture* capture = gCurrent;
    if (!capture)
        return IDOK;
    capture->texts_.push_back(text ? text : "");
    capture->boxes_.push_back({text ? text : "", caption ? caption : "", flags});
    return capture->answer_;
}

int MessageCapture::ErrorHandler(const CXError* error) {
    MessageCapture* capture = gCurrent;
    if (!capture || !error)
        return 1;
    capture->texts_.push_back(error->Message());
    capture->boxes_.push_back({error->Message(), "", 0});
    capture->errors_.push_back(error->Dump().Text());
    return 1;
}
