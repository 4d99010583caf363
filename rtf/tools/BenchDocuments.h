// The documents the RTF benchmark writes and the reference test checks: made the same way on every run and every
// platform, so that their output can be compared byte for byte with what an earlier build wrote.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "RtfInterface.h"

// Pages of 10 rows x 10 columns of text elements, added in an order that flow mode has to sort, with four styles
// (faces, sizes, effects, colours and alignments) and a page break between pages. The texts are made beforehand:
// adding them is then the library's work only.
class GridPages {
  public:
    explicit GridPages(int pages);
    // Adds every page to an open document.
    void AddTo(RtfDocument* engine) const;

  private:
    int m_pages;
    RTF_STYLE_DESC m_styles[4];
    std::vector<std::string> m_texts;
};

// A document that uses what the writer knows: page set-up, styles of every effect and alignment, texts with line
// breaks, tabs and braces, overlapping and contained elements, empty pages, lines and boxes, small fragments.
void AddVariedPages(RtfDocument* engine);

// An RTF fragment of at least the given size: font and colour tables, then styled paragraphs with accented words
// written as \'xx and groups; one group in all.
std::string MakeFragment(size_t minimumSize);

// 64-bit FNV-1a of some bytes: the fingerprint the comparisons use.
uint64_t Fingerprint(const void* bytes, size_t count);
inline uint64_t Fingerprint(const std::string& bytes) {
    return Fingerprint(bytes.data(), bytes.size());
}

// What one of the documents above wrote before the writer was made faster: its size and fingerprint.
struct BenchReference {
    const char* name;
    uint64_t size;
    uint64_t fingerprint;
};
// The grid of 100 pages, flow and frames mode; the varied document, both modes; the 10 MB fragment imported as one
// element (frames mode) and the fragment itself.
extern const BenchReference kGridFlow100, kGridFrames100, kVariedFlow, kVariedFrames, kFragmentDocument,
    kFragmentSource;
// The size of the benchmark's fragment.
constexpr size_t kFragmentSize = 10 * 1024 * 1024;
