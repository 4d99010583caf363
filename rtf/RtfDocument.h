// The RTF document engine: styles, positioned elements gathered page by page, and the writer that turns them into
// one RTF file at Close, as positioned frames or as lines with tab stops.
#pragma once

#include <stdint.h>

#include <list>
#include <memory>
#include <vector>

#include "RtfElement.h"
#include "RtfInterface.h"
#include "RtfOutput.h"
#include "RtfStyle.h"

// The engine a host gets from pQueryProxy: its first field is the table of operations.
class CRtfDocument : public RtfDocument {
  public:
    CRtfDocument();
    ~CRtfDocument();

    int Open(const char* path, const RTF_OPEN_OPTIONS* options);
    int SetPageSetup(const RTF_PAGE_SETUP* setup);
    int Close();
    int AddStyle(const RTF_STYLE_DESC* description);
    void ResetDocument();
    int AddElement(const RTF_ELEMENT_DESC* description);
    int NewPage();
    void SortPage();

    int PixelsToTwips(int value) const;
    int LengthToTwips(int value) const;
    int PixelsToPoints(int value) const;
    int LengthToPoints(int value) const;
    int PixelsToHalfPoints(int value) const { return 2 * PixelsToPoints(value); }
    int LengthToHalfPoints(int value) const { return 2 * LengthToPoints(value); }
    int LengthToPixels(int value) const;

    int WriteFontTable();
    int WriteColourTable();
    void WriteDocumentFormat();
    void WriteBody();
    int WriteLine();
    int WriteContent(CRtfElement& element);
    int WriteText(CRtfElement& element);
    int WriteData(CRtfElement& element);
    int WritePicture(CRtfElement& element);
    bool HasTabAlignment(const CRtfElement& element) const;

    int Resolution() const { return m_resolution; }
    void SetResolution(int dotsPerInch) { m_resolution = dotsPerInch > 0 ? dotsPerInch : 1; }
    const RTF_PAGE_SETUP& PageSetup() const { return m_setup; }
    std::vector<std::unique_ptr<CRtfStyle>>& Styles() { return m_styles; }
    bool FramesMode() const { return m_framesMode; }
    CRtfOutput& Output() { return m_out; }

    // The size of a picture's bitmap made fit for the metafile that carries it: each side within the metafile's
    // signed 16-bit extents and the whole within kMaxPictureArea pixels, the shape kept; at least 1 by 1.
    static void FitPictureBitmap(int* width, int* height);
    static constexpr int kMaxPictureSide = 32767;
    static constexpr int64_t kMaxPictureArea = int64_t(1) << 26;

    // Portrait width and height of a Windows paper size code (1 to 41), thousandths of a millimetre.
    static bool PaperSize(int code, int32_t* width, int32_t* height);

  private:
    // Imports the RTF fragment of a kind-29 element: its fonts and colours become styles.
    void ImportFragment(CRtfElement& element);

    CRtfOutput m_out;
    std::vector<std::unique_ptr<CRtfStyle>> m_styles;
    // Each element lives in its list node: moving it between lists splices the node, nothing is allocated again.
    std::list<CRtfElement> m_page;
    std::list<CRtfElement> m_pending;
    std::list<CRtfElement>::iterator m_pendingCurrent;
    std::vector<CRtfElement*> m_line;
    int m_resolution = 1;
    RTF_PAGE_SETUP m_setup;
    bool m_framesMode = false;
};

// The table of operations of every document engine.
const RtfDocumentOps* RtfDocumentTable();
