// The statements of the scripting language as the substitute engine runs them, one line each: a procedure call,
// an assignment, or an expression whose value becomes the result. Expressions are numbers, texts between double
// quotes, names of elements or variables (with an index "[n]" or "[variable]" and a property "..name"), calls of
// procedures, and sums with "+" (of numbers, or else texts joined). What a name means is the context's.
#pragma once

#include <string>
#include <vector>

#include "Model.h"

// Result codes of the substitute (0 is success).
enum {
    ZV_OK = 0,
    ZV_NO_LIBRARY = 20,
    ZV_UNKNOWN_WINDOW = 21,
    ZV_UNKNOWN_ELEMENT = 22,
    ZV_SYNTAX = 23,
    ZV_UNKNOWN_PROCEDURE = 24,
    ZV_BAD_ARGUMENTS = 25,
    ZV_UNKNOWN_BUILTIN = 26,
    ZV_BAD_INDEX = 27,
    ZV_NOT_INITIALISED = 28,
};

class IContexteInstruction {
  public:
    virtual ~IContexteInstruction() = default;
    // Records why a statement failed and answers its code.
    virtual int Echec(int code, const std::string& reason) = 0;
    virtual int LitReference(const std::string& name, int index, const std::string& property, Value& out) = 0;
    virtual int EcritReference(const std::string& name, int index, const std::string& property, const Value& value) = 0;
    // Runs a procedure; result: the value it leaves, for an expression.
    virtual int AppelleProcedure(const std::string& name, const std::vector<Value>& args, Value& result) = 0;
    // The value of an expression that makes up a whole statement.
    virtual void DefinitResultat(const Value& value) = 0;
    // A variable named as an index; false when there is none.
    virtual bool Variable(const std::string& name, Value& out) = 0;
};

// How deep calls may stand within calls in one statement.
const int kImbricationMaximale = 64;

// Runs one line; ZV_OK or the code of the first failure.
int ExecuteInstruction(IContexteInstruction& context, const std::string& text);
