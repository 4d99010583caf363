/*
 * Moves whole element containers between disk and SectionData vectors. LitSections reads every
 * section, plain or with variants, into a local vector and hands it over only after the last read
 * succeeds. SauveSections writes the sections in index order into a "~" file beside the target,
 * then puts that file in the target's place.
 */
#include "ElementFile.h"

#include <string>

#include "ElementContainer.h"
#include "XFile.h"
#include "XFileSystem.h"

bool LitSections(const char* path, uint32_t fileType, std::vector<SectionData>& sections, uint32_t* revision) {
    // Read aside: a file that reads only in part must not take the place of what the caller holds.
    std::vector<SectionData> read;
    CXFile file;
    if (!file.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS,
                   nullptr))
        return false;
    CConteneurElement container(file);
    if (!container.Open(0, fileType, 0))
        return false;
    for (int n = 0; n < container.SectionCount(); ++n) {
        SectionData section;
        section.type = container.SectionType(n);
        std::vector<uint16_t> numbers;
        // The return value sets the section's shape: when true, each variant is read by its
        // number; otherwise the section is read as one block.
        section.withVariants = container.VariantNumbers(n, numbers);
        if (section.withVariants) {
            for (uint16_t number : numbers) {
                std::vector<uint8_t> block;
                if (!container.ReadSection(n, block, number))
                    return false;
                section.variants.push_back({number, block});
            }
        } else if (!container.ReadSection(n, section.data)) {
            return false;
        }
        read.push_back(std::move(section));
    }
    // The swap leaves the caller's previous content in read, which is discarded on return.
    sections.swap(read);
    if (revision)
        *revision = container.Revision();
    return true;
}

bool SauveSections(const char* path, uint32_t fileType, const std::vector<SectionData>& sections, uint32_t revision) {
    // CREATE_ALWAYS truncates a "~" file left by an earlier failed save, and share mode 0 keeps
    // others out while it is written.
    std::string temporary = std::string(path) + "~";
    {
        CXFile file;
        if (!file.Open(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr))
            return false;
        CConteneurElement container(file);
        bool written = container.Create(0, fileType, static_cast<int>(sections.size()));
        // Writing section 0 counts the save: the file's revision plus one.
        container.SetRevision(revision);
        // The loop stops at the first failed write, so the rest of the container is never written.
        for (size_t n = 0; written && n < sections.size(); ++n) {
            const SectionData& section = sections[n];
            int index = static_cast<int>(n);
            if (section.withVariants) {
                written = container.BeginVariants(index, section.type, static_cast<int>(section.variants.size()));
                for (size_t v = 0; written && v < section.variants.size(); ++v)
                    written =
                        container.WriteVariant(index, section.variants[v].first, section.variants[v].second.data(),
                                               static_cast<uint32_t>(section.variants[v].second.size()));
            } else {
                written = container.WriteSection(index, section.type, section.data.data(),
                                                 static_cast<uint32_t>(section.data.size()));
            }
        }
        // The file is flushed and closed before XReplaceFile, since it was opened with no sharing.
        written = written && file.Flush();
        file.Close();
        if (!written) {
            XDeleteFile(temporary.c_str());
            return false;
        }
    }
    // When the swap fails, the temporary file is removed and false reports that the save did not
    // take place.
    if (!XReplaceFile(path, temporary.c_str())) {
        XDeleteFile(temporary.c_str());
        return false;
    }
    return true;
}
