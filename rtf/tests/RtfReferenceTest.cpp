// The writer's output stays byte for byte what it was before the writer was made faster: the benchmark's documents
// (grid pages in both modes, the 10 MB fragment) and a document that uses every kind of output, each compared by
// size and fingerprint with what the earlier writer wrote; and the shortcuts the faster writer takes give what the
// long way gives.
#include <gtest/gtest.h>

#include <limits.h>
#include <stdio.h>

#include <functional>
#include <string>

#include "RtfDocument.h"
#include "RtfFragmentSink.h"
#include "RtfReader.h"
#include "TempFolder.h"
#include "tools/BenchDocuments.h"

namespace {

struct ReferenceCase {
    const BenchReference* reference;
    bool frames;
    std::function<void(RtfDocument*)> fill;
};

// Writes one document through the engine's table of operations, as a host does; the whole file.
std::string WriteThroughTable(const std::string& path, bool frames, const std::function<void(RtfDocument*)>& fill) {
    CRtfDocument* document = new CRtfDocument;
    document->SetResolution(96);
    RtfDocument* engine = document;
    RTF_OPEN_OPTIONS options = {12, 1, frames ? 1 : 0};
    EXPECT_EQ(engine->ops->Open(engine, path.c_str(), &options), 1);
    fill(engine);
    EXPECT_EQ(engine->ops->Close(engine), 1);
    engine->ops->Destroy(engine);
    return ReadWholeFile(path);
}

TEST(RtfReference, DocumentsAreWrittenAsBefore) {
    const std::string fragment = MakeFragment(kFragmentSize);
    EXPECT_EQ(fragment.size(), kFragmentSource.size);
    EXPECT_EQ(Fingerprint(fragment), kFragmentSource.fingerprint) << "the benchmark's fragment changed";

    const GridPages grid(100);
    const ReferenceCase cases[] = {
        {&kGridFlow100, false, [&grid](RtfDocument* engine) { grid.AddTo(engine); }},
        {&kGridFrames100, true, [&grid](RtfDocument* engine) { grid.AddTo(engine); }},
        {&kVariedFlow, false, AddVariedPages},
        {&kVariedFrames, true, AddVariedPages},
        {&kFragmentDocument, true,
         [&fragment](RtfDocument* engine) {
             RTF_ELEMENT_DESC element = RtfNewElement(RTF_KIND_FRAGMENT);
             element.right = element.bottom = 1000;
             element.data = fragment.data();
             element.dataSize = static_cast<int32_t>(fragment.size());
             EXPECT_EQ(engine->ops->AddElement(engine, &element), 1);
         }},
    };
    TempFolder folder;
    for (const ReferenceCase& test : cases) {
        SCOPED_TRACE(test.reference->name);
        std::string written = WriteThroughTable(folder / "document.rtf", test.frames, test.fill);
        uint64_t fingerprint = Fingerprint(written);
        EXPECT_EQ(written.size(), test.reference->size);
        EXPECT_EQ(fingerprint, test.reference->fingerprint);
        if (written.size() != test.reference->size || fingerprint != test.reference->fingerprint) {
            // Kept beside the test program, to be compared with the same document written by an earlier build.
            std::string kept = std::string("reference-") + std::to_string(&test - cases) + ".rtf";
            WriteWholeFile(kept, written);
            ADD_FAILURE() << "written: " << written.size() << " bytes, fingerprint 0x" << std::hex << fingerprint
                          << "; kept as " << kept;
        }
    }
}

// The fragment sink fed byte by byte, as the reader fed it before it handed over runs of text.
class CharByCharSink : public CRtfFragmentSink {
  public:
    using CRtfFragmentSink::CRtfFragmentSink;
    void Text(const unsigned char* bytes, size_t count) override { IRtfSink::Text(bytes, count); }
};

template <typename Sink>
std::string ImportWith(const std::string& fragment, size_t* styles) {
    CRtfDocument document;
    Sink sink(document);
    CRtfReader reader(sink);
    reader.LoadBytes(reinterpret_cast<const unsigned char*>(fragment.data()), fragment.size());
    std::string result = std::to_string(reader.Parse()) + ":" + sink.Output();
    *styles = document.Styles().size();
    return result;
}

TEST(RtfReference, RunsOfTextImportAsSingleBytesDo) {
    const std::string fragments[] = {
        std::string("{a\0b}", 5),
        std::string("{\0x}", 4),
        std::string("{\\b\0}", 5),
        std::string("{\0}", 3),
        "{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red1\\green2\\blue3;}\\f1\\cf1 texte {\\i ital} "
        "fin",
        "{{\\fonttbl{\\f0 Nom avec espaces;}}texte juste apr\\'e8s la table}",
        "{{texte}{}{\\b}} plus loin",
        "texte hors groupe {et dedans} et apr\\'e8s",
        "{\\fs20texte coll\\'e9}",
        "{" + std::string(5000, 'x') + "\\par " + std::string(70000, 'y') + "}",
        std::string("{a}\r\n\0", 6),
    };
    for (const std::string& fragment : fragments) {
        SCOPED_TRACE(fragment.substr(0, 80));
        size_t runStyles = 0, byteStyles = 0;
        EXPECT_EQ(ImportWith<CRtfFragmentSink>(fragment, &runStyles),
                  ImportWith<CharByCharSink>(fragment, &byteStyles));
        EXPECT_EQ(runStyles, byteStyles);
    }
}

TEST(RtfReference, FragmentBytesAreNotReadAfterAddElement) {
    // The import reads the host's bytes where they are, during AddElement: what the host does with them afterwards
    // changes nothing, raw bytes or memory block.
    TempFolder folder;
    for (bool block : {false, true}) {
        SCOPED_TRACE(block ? "memory block" : "raw bytes");
        std::string written[2];
        for (bool overwrite : {false, true}) {
            std::string fragment = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\b\\f0 gras} et \\'e9t\\'e9}";
            std::string path = folder / "fragment.rtf";
            written[overwrite] = WriteThroughTable(path, true, [&](RtfDocument* engine) {
                RTF_MEMORY_BLOCK memory = {reinterpret_cast<const unsigned char*>(fragment.data()),
                                           static_cast<uint32_t>(fragment.size())};
                RTF_ELEMENT_DESC element = RtfNewElement(RTF_KIND_FRAGMENT);
                element.right = element.bottom = 1000;
                element.data = block ? static_cast<const void*>(&memory) : fragment.data();
                element.dataIsBlock = block ? 1 : 0;
                element.dataSize = block ? 0 : static_cast<int32_t>(fragment.size());
                EXPECT_EQ(engine->ops->AddElement(engine, &element), 1);
                if (overwrite)
                    fragment.assign(fragment.size(), '}');
            });
        }
        EXPECT_EQ(written[1], written[0]);
        EXPECT_NE(written[0].find("{\\b \\f0 gras} et \\'e9t\\'e9}"), std::string::npos) << written[0];
    }
}

TEST(RtfReference, NumbersAndStyleRunsAsFormattedTextGivesThem) {
    TempFolder folder;
    std::string path = folder / "numbers.txt", expected;
    CRtfOutput out;
    ASSERT_TRUE(out.Open(path.c_str()));
    for (int value : {0, 7, -7, 10, 99, -100, 123456789, INT_MAX, INT_MIN, INT_MIN + 1}) {
        out.WriteInt(value);
        out.WriteLiteral(";");
        expected += std::to_string(value) + ";";
    }
    // A style keeps the text of the index it was last written under; another index is another text.
    RTF_STYLE_DESC description = RtfNewStyle();
    description.sizeGiven = 1;
    description.size = 10.5;
    description.weight = RTF_BOLD;
    description.colour = 0x0000FF;
    CRtfStyle style(description);
    for (int index : {3, 3, 12, 3}) {
        style.CharacterRun(out, index);
        style.TextColour(out, index);
        expected += "\\f" + std::to_string(index) + "\\fs21\\b \\cf" + std::to_string(index) + " ";
    }
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadWholeFile(path), expected);
}

}  // namespace
