// A document described in a text file (rtf/README.md gives the format), read into the library's records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RtfInterface.h"

struct DescribedElement {
    RTF_ELEMENT_DESC record;
    std::string text;
    bool hasText = false;
    std::string style;  // Name of a style of the description, empty for none.
    std::string data;   // Fragment bytes.
};

struct DescribedDocument {
    bool framesMode = false;
    RTF_PAGE_SETUP setup;
    bool hasSetup = false;
    std::map<std::string, RTF_STYLE_DESC> styles;
    std::map<std::string, std::string> faces;
    // Elements in order; a null entry is a page break.
    std::vector<std::unique_ptr<DescribedElement>> items;
};

// Reads a description; false with a message naming the line when something cannot be read.
bool ReadDescription(const std::string& text, DescribedDocument& document, std::string& problem);

// Writes the document through an engine: Open, page set-up, elements and pages, Close. 1 when Close succeeded.
int WriteDescribed(RtfDocument* engine, const char* path, DescribedDocument& document);
