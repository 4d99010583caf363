// The engine driven by slot as a foreign host drives it, while memory runs short: whichever allocation fails, every
// operation answers its failure code instead of throwing into the host, and the same engine then writes the next
// document exactly as a fresh one would.
#include <gtest/gtest.h>

#include <string>

#include "Exports.h"
#include "FailingAllocator.h"
#include "RtfInterface.h"
#include "TempFolder.h"

namespace {

enum Slot { kDestroy = 6, kOpen = 7, kAddElement = 8, kClose = 9, kNewPage = 10, kPageSetup = 11, kAddStyle = 13 };

// The operation in a slot of the engine's table, called with the object first.
template <typename Result, typename... Args>
Result Call(RtfDocument* engine, int slot, Args... args) {
    void* const* table = *reinterpret_cast<void* const* const*>(engine);
    typedef Result(RTF_CALL * Fn)(RtfDocument*, Args...);
    return reinterpret_cast<Fn>(table[slot])(engine, args...);
}

// What a host hands over for one document: a page set-up, a style, two texts, a fragment with its own tables.
struct HostRecords {
    HostRecords(const HostRecords&) = delete;
    HostRecords& operator=(const HostRecords&) = delete;
    HostRecords() {
        setup.size = 72;
        setup.version = 2;
        setup.paperSize = {1, 9};
        setup.marginTop = {1, 20000};
        style.faceName = "Arial";
        style.sizeGiven = 1;
        style.size = 10;
        style.colour = 0x0000FF;
        title = Text(10000, 0, "Titre\r\n\tsuite");
        other = Text(60000, 30000, "Autre ligne");
        fragment = RtfNewElement(RTF_KIND_FRAGMENT);
        fragment.top = 10000;
        fragment.right = 50000;
        fragment.bottom = 15000;
        fragment.data = fragmentText.data();
        fragment.dataSize = static_cast<int32_t>(fragmentText.size());
        fragment.style = &style;
    }
    RTF_ELEMENT_DESC Text(int left, int top, const char* text) {
        RTF_ELEMENT_DESC element = RtfNewElement(0);
        element.text = text;
        element.left = left;
        element.top = top;
        element.right = left + 40000;
        element.bottom = top + 5000;
        element.style = &style;
        return element;
    }

    RTF_PAGE_SETUP setup = {};
    RTF_STYLE_DESC style = RtfNewStyle();
    RTF_ELEMENT_DESC title, other, fragment;
    std::string fragmentText =
        "{\\rtf1{\\fonttbl{\\f0 Courier;}}{\\colortbl;\\red0\\green0\\blue255;}\\f0\\cf1 Bleu {\\b gras}\\par}";
};

const int32_t kNotCalled = -99;

// The answers of one document's operations, in call order; a host stops after a failed Open.
struct Answers {
    int32_t open = kNotCalled, setup = kNotCalled, style = kNotCalled, title = kNotCalled, fragment = kNotCalled,
            page = kNotCalled, other = kNotCalled, close = kNotCalled;
};

// One document through the slots. Nothing here allocates, so that only the engine meets a failing allocation.
Answers WriteDocument(RtfDocument* engine, const char* path, const RTF_OPEN_OPTIONS* options, const HostRecords& r) {
    Answers answers;
    answers.open = Call<int32_t>(engine, kOpen, path, options);
    if (answers.open != 1)
        return answers;
    answers.setup = Call<int32_t>(engine, kPageSetup, &r.setup);
    answers.style = Call<int32_t>(engine, kAddStyle, &r.style);
    answers.title = Call<int32_t>(engine, kAddElement, &r.title);
    answers.fragment = Call<int32_t>(engine, kAddElement, &r.fragment);
    answers.page = Call<int32_t>(engine, kNewPage);
    answers.other = Call<int32_t>(engine, kAddElement, &r.other);
    answers.close = Call<int32_t>(engine, kClose);
    return answers;
}

// Every answer is one the operation documents.
void ExpectDocumentedAnswers(const Answers& a, const std::string& when) {
    EXPECT_TRUE(a.open == 0 || a.open == 1) << when << ": Open " << a.open;
    if (a.open != 1)
        return;
    EXPECT_EQ(a.setup, 1) << when;
    EXPECT_TRUE(a.style == -1 || a.style == 0) << when << ": AddStyle " << a.style;
    for (int32_t answer : {a.title, a.fragment, a.page, a.other, a.close})
        EXPECT_TRUE(answer == 0 || answer == 1) << when << ": " << answer;
}

TEST(RtfEngineShortOfMemory, NoEngineRatherThanAnException) {
    FailAllocation(1);
    RtfDocument* engine = pQueryProxy(0);
    bool failed = AllocationFailed();
    FailAllocation(0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(engine, nullptr);
    engine = pQueryProxy(0);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Call<int32_t>(engine, kDestroy), 0);
}

TEST(RtfEngineShortOfMemory, EveryAllocationOfADocumentMayFail) {
    TempFolder folder;
    std::string failing = folder / "manque.rtf", next = folder / "suivant.rtf";
    HostRecords records;
    for (int frames = 0; frames < 2; ++frames) {
        RTF_OPEN_OPTIONS options = {12, 1, frames};
        // The document as written with all the memory it needs.
        RtfDocument* fresh = pQueryProxy(0);
        ASSERT_NE(fresh, nullptr);
        Answers clean = WriteDocument(fresh, next.c_str(), &options, records);
        Call<int32_t>(fresh, kDestroy);
        ASSERT_EQ(clean.close, 1);
        std::string expected = ReadWholeFile(next);
        ASSERT_NE(expected.find("Bleu"), std::string::npos) << expected;

        // The n-th allocation fails, for every n until the document no longer reaches it.
        bool reached = true;
        for (long n = 1; reached; ++n) {
            std::string when = (frames ? "frames, allocation " : "flow, allocation ") + std::to_string(n);
            RtfDocument* engine = pQueryProxy(0);
            ASSERT_NE(engine, nullptr);
            FailAllocation(n);
            Answers answers = WriteDocument(engine, failing.c_str(), &options, records);
            reached = AllocationFailed();
            FailAllocation(0);
            ExpectDocumentedAnswers(answers, when);
            if (!reached) {
                EXPECT_EQ(ReadWholeFile(failing), expected) << when;
            }

            // The same engine, memory back: the next document is whole.
            XDeleteFile(next.c_str());
            Answers after = WriteDocument(engine, next.c_str(), &options, records);
            EXPECT_EQ(after.close, 1) << when;
            EXPECT_EQ(ReadWholeFile(next), expected) << when;
            EXPECT_EQ(Call<int32_t>(engine, kDestroy), 0) << when;
            ASSERT_LT(n, 100000) << "a document of a few elements";
        }
    }
}

}  // namespace
