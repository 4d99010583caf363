// Texts written as literals into script texts.
#include <gtest/gtest.h>

#include "LitteralScript.h"

namespace {

// Null must give an empty literal. A backslash before a quote escapes nothing, so the quote is
// still doubled. Bytes above 127 pass unchanged, and a double quote inside a single-quoted literal
// stays single.
TEST(LitteralScript, QuotesInsideTheTextAreDoubled) {
    const struct {
        const char* text;
        char quote;
        const char* literal;
    } cases[] = {
        {"", '"', "\"\""},
        {nullptr, '"', "\"\""},
        {"Bonjour", '"', "\"Bonjour\""},
        {"dit \"oui\"", '"', "\"dit \"\"oui\"\"\""},
        {"\"", '"', "\"\"\"\""},
        {"C:\\Projets\\", '"', "\"C:\\Projets\\\""},
        {"C:\\a\\\"b\"\\c", '"', "\"C:\\a\\\"\"b\"\"\\c\""},
        {"l'\xE9t\xE9", '"', "\"l'\xE9t\xE9\""},
        {"C:\\l'\xE9t\xE9\\Demo.zrp", '\'', "'C:\\l''\xE9t\xE9\\Demo.zrp'"},
        {"dit \"oui\"", '\'', "'dit \"oui\"'"},
        {"", '\'', "''"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LitteralScript(c.text, c.quote), c.literal) << (c.text ? c.text : "(null)");
        // The string overload is checked only for non-null texts, because std::string cannot be
        // built from a null pointer.
        if (c.text) {
            EXPECT_EQ(LitteralScript(std::string(c.text), c.quote), c.literal);
        }
    }
}

}  // namespace
