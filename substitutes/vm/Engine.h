// The substitute engine's state: libraries, open windows, the argument stack, the result record, the callback.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Instruction.h"
#include "Model.h"
#include "VmInterface.h"


struct OpenWindow {
    WindowDefinition definition;  // The elements with their current values.
    int plane = 1;
    HWND window = nullptr;
};

class Engine : private IContexteInstruction {
  public:
    static Engine& Instance();

    int Init(VmContext* context, int interfaceNumber, int startMode);
    int Term();
    int OpenLibrary(const char* path, int* number);
    void CloseLibrary(int number);
    int SetCallback(VmCallback callback, void* cell);
    int SetParent(HWND parent);
    int Execute(const char* text);
    int Push(const void* value, int type);
    int Call(int family, int number, int variant, int count);
    int ReadProperty(const char* name, int index, int property);
    int WriteProperty(const char* name, int index, int property);
    int Recover();
    void SetParameter(int parameter, const char* text);

    const std::string& LastError() const { return m_lastError; }

  private:
    int Fail(int code, const std::string& reason);
    void SetResult(const Value& value);
    void Raise(const char* eventName);

    // Windows and elements.
    // A modal window returns once it is closed; a child window at once.
    int OpenWindowNamed(const std::string& name, bool modal);
    OpenWindow* OwnerOf(const Element* element);
    // Shows an element again after the model changed.
    void Refresh(Element& element);
    static LRESULT CALLBACK WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    int CloseWindowNamed(const std::string& name);
    OpenWindow* Current();
    OpenWindow* FindWindow(const std::string& name);
    Element* FindElement(const std::string& name);
    int ReadElement(Element& element, int index, int property, Value& out);
    int WriteElement(Element& element, int index, int property, const Value& value);
    int RunProcess(const std::string& name, int process);
    int Builtin(int family, int number, int variant, std::vector<Value>& args);
    // Built-ins on a list, table or tree.
    int ElementBuiltin(Element* element, int key, int family, int number, std::vector<Value>& args);

    // K-Langage statements.
    int RunStatement(const std::string& text);
    int RunProcedure(const std::string& name, const std::vector<Value>& args);
    // What the statements' names mean here: elements of the open windows, variables, procedures of the libraries.
    int Echec(int code, const std::string& reason) override { return Fail(code, reason); }
    int LitReference(const std::string& name, int index, const std::string& property, Value& out) override;
    int EcritReference(const std::string& name, int index, const std::string& property, const Value& value) override;
    int AppelleProcedure(const std::string& name, const std::vector<Value>& args, Value& result) override;
    void DefinitResultat(const Value& value) override { SetResult(value); }
    bool Variable(const std::string& name, Value& out) override;
    int ReadReference(const std::string& name, int index, const std::string& property, Value& out);
    int WriteReference(const std::string& name, int index, const std::string& property, const Value& value);

    VmContext* m_context = nullptr;
    VmCallback m_callback = nullptr;
    void* m_cell = nullptr;
    HWND m_parent = nullptr;
    std::vector<Value> m_stack;
    std::map<int, Library> m_libraries;  // Number 0: the environment library.
    int m_nextLibrary = 1;
    std::map<std::string, Value, NoCase> m_variables;
    std::vector<std::unique_ptr<OpenWindow>> m_windows;
    std::string m_resultText;
    Value m_lastValue;  // The last result, for procedures called inside an expression.
    std::string m_lastError;
    std::string m_helpFile;
    std::string m_focus;
    int m_language = 5;
    int m_depth = 0;
};
