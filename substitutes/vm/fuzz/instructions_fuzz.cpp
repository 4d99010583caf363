// Any lines as statements of the scripting language, run by the engine's own statement runner over a context of
// variables, elements with a "Valeur" property, and two procedures. Besides not failing, a statement that is an
// expression gives the same value when it is assigned to a variable and the variable is read back; no value grows
// beyond what the context keeps.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include "Instruction.h"

namespace {

// Longest text the context stores or joins; longer values are refused with ZV_BAD_ARGUMENTS, so
// values cannot keep growing from line to line.
const size_t kLongueurMaximale = 4096;

// Keeps variables and element properties in two maps keyed by Cle, and counts procedure calls over
// a whole input.
class Contexte : public IContexteInstruction {
  public:
    // The reason is dropped; only the code reaches the caller.
    int Echec(int code, const std::string&) override { return code; }
    int LitReference(const std::string& name, int index, const std::string& property, Value& out) override {
        // A reference with a property reads an element value; one without reads a variable.
        auto& where = property.empty() ? m_variables : m_elements;
        auto found = where.find(Cle(name, index, property));
        if (found == where.end())
            return ZV_UNKNOWN_ELEMENT;
        out = found->second;
        return ZV_OK;
    }
    int EcritReference(const std::string& name, int index, const std::string& property, const Value& value) override {
        // Refuses texts over the limit and any property but Valeur; a nonzero CompareNoCase means
        // a different name.
        if (value.text.size() > kLongueurMaximale || (!property.empty() && CompareNoCase(property.c_str(), "Valeur")))
            return ZV_BAD_ARGUMENTS;
        (property.empty() ? m_variables : m_elements)[Cle(name, index, property)] = value;
        return ZV_OK;
    }
    int AppelleProcedure(const std::string& name, const std::vector<Value>& args, Value& result) override {
        // The count spans every statement of one input, so each call after the 10000th fails.
        if (++m_appels > 10000)
            return ZV_SYNTAX;
        if (CompareNoCase(name.c_str(), "Double") == 0 && args.size() == 1) {
            // Doubles through unsigned, so an overflow wraps just as sums do in Evaluate.
            result = Value::Int(static_cast<int>(2u * static_cast<unsigned>(args[0].AsInt())));
            return ZV_OK;
        }
        if (CompareNoCase(name.c_str(), "Joint") == 0 && args.size() == 2) {
            std::string joined = args[0].AsText() + args[1].AsText();
            if (joined.size() > kLongueurMaximale)
                return ZV_BAD_ARGUMENTS;
            result = Value::Text(joined);
            return ZV_OK;
        }
        return ZV_UNKNOWN_PROCEDURE;
    }
    void DefinitResultat(const Value& value) override {
        m_resultat = value;
        m_avecResultat = true;
    }
    // A variable used as an index is read at index 0 with no property.
    bool Variable(const std::string& name, Value& out) override { return LitReference(name, 0, "", out) == ZV_OK; }

    // The value of the last bare expression, and whether the current statement set it.
    Value m_resultat;
    bool m_avecResultat = false;

  private:
    // Example: ("nom", 0, "Valeur") gives "NOM[0]..VALEUR"; only ASCII letters are uppercased.
    static std::string Cle(const std::string& name, int index, const std::string& property) {
        std::string key;
        for (char c : name + "[" + std::to_string(index) + "].." + property)
            key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        return key;
    }
    std::map<std::string, Value> m_variables, m_elements;
    int m_appels = 0;
};

bool Same(const Value& a, const Value& b) {
    // Compares every field, so the integer 5 and the text "5" differ.
    return a.type == b.type && a.integer == b.integer && a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Contexte context;
    // Seeds one variable and one element value for lines to read.
    context.EcritReference("gnNombre", 0, "", Value::Int(41));
    context.EcritReference("NOM", 0, "Valeur", Value::Text("personne"));
    size_t start = 0;
    // Runs at most 64 lines. start may equal the size, so an empty last line after a final newline
    // is run too.
    for (int lines = 0; start <= input.size() && lines < 64; ++lines) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;

        // Cleared so that calls and assignments, which set no result, are skipped below.
        context.m_avecResultat = false;
        if (ExecuteInstruction(context, line) != ZV_OK || !context.m_avecResultat)
            continue;
        // An expression: assigned and read back, the same value.
        const Value value = context.m_resultat;
        // A longer result would be refused by EcritReference, so the assignment could not succeed.
        if (value.text.size() > kLongueurMaximale)
            continue;
        // The same line as the right side of an assignment must now succeed.
        if (ExecuteInstruction(context, "zzRelu=" + line) != ZV_OK)
            abort();
        context.m_avecResultat = false;
        // Reading the variable back must give exactly the value the expression gave.
        if (ExecuteInstruction(context, "zzRelu") != ZV_OK || !context.m_avecResultat ||
            !Same(context.m_resultat, value))
            abort();
    }
    return 0;
}
