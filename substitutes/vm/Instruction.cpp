/*
 * Parses and runs one statement line by recursive descent over the tokens from Tokenize.
 * ExecuteInstruction decides between a procedure call, a bare expression and an assignment. The
 * helpers below share one position that each moves past what it reads. Every name is resolved
 * through the context: reading and writing references, variables used as indexes, procedure calls,
 * and the result of a bare expression. Each step returns ZV_OK or the code of the first failure,
 * which ends the parse at once.
 */
#include "Instruction.h"

namespace {

typedef std::vector<Token> Tokens;

// Declared ahead because arguments are themselves expressions: Evaluate reaches EvaluateCall
// through EvaluateTerm, and ReadArguments calls Evaluate again.
int Evaluate(IContexteInstruction& context, const Tokens& tokens, size_t& at, Value& out);
int EvaluateTerm(IContexteInstruction& context, const Tokens& tokens, size_t& at, Value& out);
int ReadIndex(IContexteInstruction& context, const Tokens& tokens, size_t& at, int& index);
int EvaluateCall(IContexteInstruction& context, const std::string& name, const Tokens& tokens, size_t& at, Value& out);
int ReadArguments(IContexteInstruction& context, const Tokens& tokens, size_t& at, std::vector<Value>& args);

int Evaluate(IContexteInstruction& context, const Tokens& tokens, size_t& at, Value& out) {
    int status = EvaluateTerm(context, tokens, at, out);
    // a + b: the sum of two numbers, otherwise the two texts joined.
    while (status == ZV_OK && tokens[at].kind == Token::Plus) {
        ++at;
        Value right;
        status = EvaluateTerm(context, tokens, at, right);
        if (status != ZV_OK)
            break;
        // Only a text on either side makes a join; booleans (type 1) add as 0 or 1. Sums run left
        // to right: 1 + 2 + "a" gives 3, then "3a".
        bool numbers = out.type != 5 && right.type != 5;
        // Integers of 32 bits: a sum beyond them wraps around.
        out = numbers ? Value::Int(
                            static_cast<int>(static_cast<unsigned>(out.AsInt()) + static_cast<unsigned>(right.AsInt())))
                      : Value::Text(out.AsText() + right.AsText());
    }
    return status;
}

int EvaluateTerm(IContexteInstruction& context, const Tokens& tokens, size_t& at, Value& out) {
    // Numbers and texts are literals; any kind other than a name is refused as no value.
    const Token& token = tokens[at];
    if (token.kind == Token::Number || token.kind == Token::Text) {
        out = token.kind == Token::Number ? Value::Int(token.number) : Value::Text(token.text);
        ++at;
        return ZV_OK;
    }
    if (token.kind != Token::Name)
        return context.Echec(ZV_SYNTAX, "valeur attendue");
    std::string name = token.text;
    ++at;
    // A name followed by "(" is a call; otherwise it is a reference whose index defaults to 0 and
    // property to empty.
    if (tokens[at].kind == Token::Open)
        return EvaluateCall(context, name, tokens, at, out);
    int index = 0;
    if (tokens[at].kind == Token::OpenIndex) {
        int status = ReadIndex(context, tokens, at, index);
        if (status != ZV_OK)
            return status;
    }
    std::string property;
    if (tokens[at].kind == Token::Properties) {
        // The Properties token is not End, so the look at at + 1 stays within the End padding.
        if (tokens[at + 1].kind != Token::Name)
            return context.Echec(ZV_SYNTAX, "nom de propriete attendu");
        property = tokens[at + 1].text;
        at += 2;
    }
    return context.LitReference(name, index, property, out);
}

int ReadIndex(IContexteInstruction& context, const Tokens& tokens, size_t& at, int& index) {
    // [n] or [variable]; a line may end right after the bracket.
    if (at + 2 >= tokens.size() || tokens[at + 2].kind != Token::CloseIndex)
        return context.Echec(ZV_SYNTAX, "indice mal forme");
    // Example: with variable i holding the text "7", "T[i]" gives index 7 through AsInt; a text
    // that is not a number gives 0.
    if (tokens[at + 1].kind == Token::Number) {
        index = tokens[at + 1].number;
    } else if (tokens[at + 1].kind == Token::Name) {
        Value variable;
        if (!context.Variable(tokens[at + 1].text, variable))
            return context.Echec(ZV_UNKNOWN_ELEMENT, "variable inconnue : " + tokens[at + 1].text);
        index = variable.AsInt();
    } else {
        return context.Echec(ZV_SYNTAX, "indice mal forme");
    }
    // Steps past the opening bracket, the number or name, and the closing bracket.
    at += 3;
    return ZV_OK;
}

int ReadArguments(IContexteInstruction& context, const Tokens& tokens, size_t& at, std::vector<Value>& args) {
    // At the opening parenthesis; leaves at the token after the closing one.
    ++at;
    // Each argument is a full expression, so "F(1 + 2, G(x))" passes two values; "F()" leaves args
    // empty.
    while (tokens[at].kind != Token::Close) {
        // An unclosed list runs into the End padding and fails here instead of reading past it.
        if (tokens[at].kind == Token::End)
            return context.Echec(ZV_SYNTAX, "parenthese fermante attendue");
        Value value;
        int status = Evaluate(context, tokens, at, value);
        if (status != ZV_OK)
            return status;
        args.push_back(value);
        // A comma just before ")" is accepted: "F(1,)" reads one argument.
        if (tokens[at].kind == Token::Comma)
            ++at;
        else if (tokens[at].kind != Token::Close)
            return context.Echec(ZV_SYNTAX, "parametres mal formes");
    }
    ++at;
    return ZV_OK;
}

int EvaluateCall(IContexteInstruction& context, const std::string& name, const Tokens& tokens, size_t& at, Value& out) {
    // A procedure in an expression: its value is the result it leaves.
    std::vector<Value> args;
    int status = ReadArguments(context, tokens, at, args);
    if (status != ZV_OK)
        return status;
    Value result;
    status = context.AppelleProcedure(name, args, result);
    // out is left as it was when the procedure fails.
    if (status == ZV_OK)
        out = result;
    return status;
}

}  // namespace

int ExecuteInstruction(IContexteInstruction& context, const std::string& text) {
    std::vector<Token> tokens = Tokenize(text);
    if (HasBadToken(tokens))
        return context.Echec(ZV_SYNTAX, "texte illisible : " + text);
    // Calls within calls are evaluated by recursion: a depth beyond any real statement is refused before it
    // exhausts the stack.
    int depth = 0;
    for (const Token& token : tokens) {
        // Example: "F(G(H()))" reaches depth 3. A stray ")" never takes depth below zero, so it
        // cannot make room for deeper nesting.
        if (token.kind == Token::Open && ++depth > kImbricationMaximale)
            return context.Echec(ZV_SYNTAX, "instruction trop imbriquee");
        if (token.kind == Token::Close && depth > 0)
            --depth;
    }
    // A blank line gives only End padding and does nothing.
    if (tokens[0].kind == Token::End)
        return ZV_OK;
    // A line that starts with "name(" is always a call statement. Its result is dropped and
    // DefinitResultat is not called. Anything after the closing parenthesis, as in "F(1) + 2", is
    // refused.
    if (tokens[0].kind == Token::Name && tokens[1].kind == Token::Open) {
        std::vector<Value> args;
        size_t at = 1;
        int status = ReadArguments(context, tokens, at, args);
        if (status != ZV_OK)
            return status;
        if (tokens[at].kind != Token::End)
            return context.Echec(ZV_SYNTAX, "fin d'instruction attendue : " + text);
        Value ignored;
        return context.AppelleProcedure(tokens[0].text, args, ignored);
    }
    // An assignment, or an expression whose value is the result.
    size_t equals = 0;
    // Only the first "=" counts. In "a = b = c" the right side stops at the second one and is
    // refused as trailing text.
    for (size_t i = 0; tokens[i].kind != Token::End; ++i)
        if (tokens[i].kind == Token::Assign) {
            equals = i;
            break;
        }
    // equals also stays 0 when "=" is the first token; such a line takes this path and fails in
    // EvaluateTerm as no value.
    if (equals == 0) {
        size_t at = 0;
        Value value;
        int status = Evaluate(context, tokens, at, value);
        if (status != ZV_OK)
            return status;
        if (tokens[at].kind != Token::End)
            return context.Echec(ZV_SYNTAX, "instruction inconnue : " + text);
        context.DefinitResultat(value);
        return ZV_OK;
    }
    if (tokens[0].kind != Token::Name)
        return context.Echec(ZV_SYNTAX, "affectation mal formee : " + text);
    std::string name = tokens[0].text;
    int index = 0;
    std::string property;
    size_t at = 1;
    if (tokens[at].kind == Token::OpenIndex) {
        int status = ReadIndex(context, tokens, at, index);
        if (status != ZV_OK)
            return status;
    }
    // A ".." with no name after it leaves at short of equals, so the check below refuses it.
    if (tokens[at].kind == Token::Properties && tokens[at + 1].kind == Token::Name) {
        property = tokens[at + 1].text;
        at += 2;
    }
    // The target must run exactly up to "=": "x 1 = 2" is refused.
    if (at != equals)
        return context.Echec(ZV_SYNTAX, "affectation mal formee : " + text);
    ++at;
    Value value;
    int status = Evaluate(context, tokens, at, value);
    if (status != ZV_OK)
        return status;
    if (tokens[at].kind != Token::End)
        return context.Echec(ZV_SYNTAX, "fin d'instruction attendue : " + text);
    return context.EcritReference(name, index, property, value);
}
