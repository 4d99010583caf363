/*
 * Engine is a single instance that holds the libraries, global variables, an argument stack and
 * the stack of open windows, and carries out calls made through an outside interface. Push fills
 * the stack; Call takes count values from it and dispatches by family, number and variant through
 * Builtin and ElementBuiltin. ReadProperty, WriteProperty, ReadReference and WriteReference reach
 * elements by name across the open windows, newest first, and each successful change is followed
 * by Refresh, which renders the element through Display. Library procedures run line by line
 * through ExecuteInstruction. WindowProcedure turns control notifications into model updates,
 * procedure runs and events for the callback.
 */
#include "Engine.h"

#include "Display.h"

#include <ctype.h>

#include <algorithm>

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

namespace {

const char kEsc = 27;

// Names are compared without regard to case, and an empty name means the value. A result of 0
// sends the caller to the element's properties map.
int PropertyNumber(const std::string& name) {
    if (name.empty() || lstrcmpiA(name.c_str(), "Valeur") == 0)
        return VM_PROP_VALUE;
    if (lstrcmpiA(name.c_str(), "ValeurMemorisee") == 0)
        return VM_PROP_STORED;
    if (lstrcmpiA(name.c_str(), "Etat") == 0)
        return VM_PROP_STATE;
    if (lstrcmpiA(name.c_str(), "Visible") == 0)
        return VM_PROP_VISIBLE;
    return 0;  // A named property of the element.
}

// A list row: "[ESC B N image [] ]display ESC K stored ESC K".
Row ParseRow(const std::string& text) {
    Row row;
    std::string rest = text;
    // The first prefix form is ESC "BN", then the image up to "[] ". For example, ESC "BNpic[]
    // Hello" ESC "Kk1" ESC "K" gives image "pic", display "Hello" and stored "k1".
    if (rest.size() >= 3 && rest[0] == kEsc && rest[1] == 'B' && rest[2] == 'N') {
        size_t end = rest.find("[] ", 3);
        if (end != std::string::npos) {
            row.image = rest.substr(3, end - 3);
            rest = rest.substr(end + 3);
        }
    } else if (rest.size() >= 4 && rest[0] == kEsc && rest[1] == 'B' && isdigit(static_cast<unsigned char>(rest[2])) &&
               rest[3] == '[') {
        // "ESC B 1 [picture] text": a numbered picture of the application.
        size_t end = rest.find("] ", 4);
        // For ESC "B1[3] Hello", the image is "3", which DrawRow reads as picture number 3, and
        // the display is "Hello". Without the closing "] ", the prefix stays in the text.
        if (end != std::string::npos) {
            row.image = rest.substr(4, end - 4);
            rest = rest.substr(end + 2);
        }
    }
    // The marker is two characters long, hence the + 2 offsets. Without a second marker, stored
    // runs to the end of the text.
    std::string marker = std::string(1, kEsc) + "K";
    size_t first = rest.find(marker);
    if (first == std::string::npos) {
        row.display = rest;
        return row;
    }
    row.display = rest.substr(0, first);
    size_t second = rest.find(marker, first + 2);
    row.stored = rest.substr(first + 2, second == std::string::npos ? std::string::npos : second - first - 2);
    return row;
}

// Dispatches every pending message and returns as soon as the queue is empty; it never waits.
void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace

// Being static, WindowProcedure reaches the engine through this instance.
Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

// Clears the whole argument stack, so values pushed for a failed call are not left over for the
// next one. The code is returned unchanged so callers can write return Fail(...).
int Engine::Fail(int code, const std::string& reason) {
    m_lastError = reason;
    m_stack.clear();
    return code;
}

// m_resultText keeps the text alive, so the pointer put into the context stays valid until the
// next SetResult. A text result carries an integer of 0.
void Engine::SetResult(const Value& value) {
    m_lastValue = value;
    if (!m_context || !m_context->result)
        return;
    m_resultText = value.AsText();
    m_context->result->type = static_cast<uint16_t>(value.type);
    m_context->result->integer = value.type == VM_TEXT ? 0 : value.integer;
    m_context->result->text = m_resultText.c_str();
}

// Events go to the callback, together with the cell given to SetCallback; with no callback set,
// nothing happens.
void Engine::Raise(const char* eventName) {
    if (m_callback)
        m_callback(m_cell, eventName);
}

int Engine::Init(VmContext* context, int interfaceNumber, int) {
    if (interfaceNumber != VM_INTERFACE_NUMBER)
        return Fail(ZV_BAD_ARGUMENTS, "numero d'interface inconnu");
    m_context = context;
    return ZV_OK;
}

// Each CloseWindowNamed call removes the newest window from m_windows, so the loop closes every
// window, newest first, before the rest of the state is dropped.
int Engine::Term() {
    while (!m_windows.empty())
        CloseWindowNamed(m_windows.back()->definition.name);
    m_libraries.clear();
    m_variables.clear();
    m_stack.clear();
    m_callback = nullptr;
    m_cell = nullptr;
    m_context = nullptr;
    return ZV_OK;
}

// The library's variables are merged into the globals, replacing existing ones with the same name.
// With a null number the library goes into slot 0, replacing any earlier unnumbered library, and
// CloseLibrary never removes slot 0.
int Engine::OpenLibrary(const char* path, int* number) {
    Library library;
    std::string error;
    if (!path || !LoadLibraryFile(path, library, error))
        return Fail(ZV_NO_LIBRARY, error);
    for (const auto& variable : library.variables)
        m_variables[variable.first] = variable.second;
    int slot = number ? m_nextLibrary++ : 0;
    m_libraries[slot] = library;
    if (number)
        *number = slot;
    return ZV_OK;
}

void Engine::CloseLibrary(int number) {
    if (number != 0)
        m_libraries.erase(number);
}

int Engine::SetCallback(VmCallback callback, void* cell) {
    m_callback = callback;
    m_cell = cell;
    return ZV_OK;
}

int Engine::SetParent(HWND parent) {
    m_parent = parent;
    return ZV_OK;
}

int Engine::Recover() {
    m_lastError.clear();
    m_stack.clear();
    return ZV_OK;
}

void Engine::SetParameter(int, const char*) {}

// Booleans and integers are read through an int pointer; any other type fails and clears the
// stack.
int Engine::Push(const void* value, int type) {
    if (!value)
        return Fail(ZV_BAD_ARGUMENTS, "valeur nulle empilee");
    switch (type) {
        case VM_BOOLEAN:
            m_stack.push_back(Value::Bool(*static_cast<const int*>(value) != 0));
            return ZV_OK;
        case VM_INTEGER:
            m_stack.push_back(Value::Int(*static_cast<const int*>(value)));
            return ZV_OK;
        case VM_TEXT:
            m_stack.push_back(Value::Text(static_cast<const char*>(value)));
            return ZV_OK;
        default:
            return Fail(ZV_BAD_ARGUMENTS, "type de valeur inconnu");
    }
}

// Takes the last count values in push order: after pushing a, b and c, a call with count 2 gets
// {b, c}, and a stays on the stack. A count larger than the stack fails.
int Engine::Call(int family, int number, int variant, int count) {
    if (count < 0 || static_cast<size_t>(count) > m_stack.size())
        return Fail(ZV_BAD_ARGUMENTS, "pas assez de parametres empiles");
    std::vector<Value> args(m_stack.end() - count, m_stack.end());
    m_stack.resize(m_stack.size() - static_cast<size_t>(count));
    return Builtin(family, number, variant, args);
}

OpenWindow* Engine::Current() {
    return m_windows.empty() ? nullptr : m_windows.back().get();
}

// Case-insensitive and newest first, so a name opened twice finds the later window.
OpenWindow* Engine::FindWindow(const std::string& name) {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (lstrcmpiA((*it)->definition.name.c_str(), name.c_str()) == 0)
            return it->get();
    return nullptr;
}

Element* Engine::FindElement(const std::string& name) {
    // The current window first, then the windows opened before it.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        for (Element& element : (*it)->definition.elements)
            if (lstrcmpiA(element.name.c_str(), name.c_str()) == 0)
                return &element;
    return nullptr;
}

// When several libraries define the name, the one visited last wins.
int Engine::OpenWindowNamed(const std::string& name, bool modal) {
    const WindowDefinition* definition = nullptr;
    for (const auto& library : m_libraries) {
        auto found = library.second.windows.find(name);
        if (found != library.second.windows.end())
            definition = &found->second;
    }
    if (!definition)
        return Fail(ZV_UNKNOWN_WINDOW, "fenetre inconnue : " + name);
    std::unique_ptr<OpenWindow> window(new OpenWindow);
    // The window works on its own copy of the definition, so element changes made while it is open
    // do not reach the library.
    window->definition = *definition;
    HWND owner = m_parent && IsWindow(m_parent) ? m_parent : nullptr;
    // A modal window is a popup owned by the parent; a non-modal one is a child inside it.
    if (!Display::Create(*window, owner, !modal, &Engine::WindowProcedure))
        return Fail(ZV_UNKNOWN_WINDOW, "fenetre impossible a creer : " + name);
    HWND handle = window->window;
    // The window is pushed before its opening procedure runs, so that procedure's lookups find
    // this window first.
    m_windows.push_back(std::move(window));
    // A modal window keeps its owner disabled until it is closed.
    bool ownerWasDisabled = modal && owner && EnableWindow(owner, FALSE);
    ShowWindow(handle, SW_SHOW);
    std::string opening = m_windows.back()->definition.openingProcedure;
    if (!opening.empty()) {
        // When the opening procedure fails, the window is closed and the procedure's status is
        // returned.
        int status = RunProcedure(opening, {});
        if (status != ZV_OK) {
            CloseWindowNamed(name);
            return status;
        }
    }
    Raise("Creation");
    // The loop runs until the window is destroyed. IsDialogMessageA handles Tab movement and turns
    // Enter and Escape into IDOK and IDCANCEL commands.
    if (modal) {
        MSG message;
        while (IsWindow(handle)) {
            BOOL got = GetMessageA(&message, nullptr, 0, 0);
            if (got <= 0) {
                // GetMessage returns 0 for WM_QUIT and -1 on error. Posting the quit again lets
                // the outer message loop end as well.
                PostQuitMessage(static_cast<int>(message.wParam));  // The application's end goes on.
                break;
            }
            if (!IsDialogMessageA(handle, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        if (owner && !ownerWasDisabled)
            EnableWindow(owner, TRUE);
    }
    return ZV_OK;
}

// Found by comparing addresses, so only an element held by an open window is found; otherwise the
// result is null.
OpenWindow* Engine::OwnerOf(const Element* element) {
    for (auto& window : m_windows)
        for (const Element& candidate : window->definition.elements)
            if (&candidate == element)
                return window.get();
    return nullptr;
}

// An element whose window has closed is not rendered.
void Engine::Refresh(Element& element) {
    if (OpenWindow* window = OwnerOf(&element))
        Display::Render(*window, element);
}

// Before Create stores the pointer, and after CloseWindowNamed clears it, window is null and every
// message goes to DefWindowProcA.
LRESULT CALLBACK Engine::WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    OpenWindow* window = reinterpret_cast<OpenWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    if (window && message == WM_COMMAND) {
        int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL) {
            // Enter and Escape send what the window binds them to.
            std::string event = id == IDOK ? window->definition.enterEvent : window->definition.escapeEvent;
            Instance().Raise(event.c_str());
            return 0;
        }
        // All the option buttons of an element carry its id, so a click on any one of them matches
        // here.
        for (Element& element : window->definition.elements) {
            if (element.controlId != id)
                continue;
            // The control is read first, so the procedure and the event both see what the user
            // changed.
            Display::Pull(element);
            // Buttons, and radio buttons and check boxes that name an event, raise it when clicked.
            bool clicked =
                (element.kind == "BOUTON" || element.kind == "SELECTEUR" || element.kind == "INTERRUPTEUR") &&
                HIWORD(wParam) == BN_CLICKED;
            bool chosen = ((element.kind == "LISTE" || element.kind == "TABLE") && HIWORD(wParam) == LBN_SELCHANGE) ||
                          (element.kind == "COMBO" && HIWORD(wParam) == CBN_SELCHANGE);
            auto procedure = element.properties.find("procedure");
            // The event is copied before the procedure runs, since the procedure can close the
            // window and destroy this element.
            std::string event = element.event;
            if ((clicked || chosen) && procedure != element.properties.end()) {
                // The window's own code first; an error in it is kept as the engine's last error.
                std::string name = procedure->second.AsText();
                Instance().RunProcedure(name, {});
            }
            if ((clicked || chosen) && !event.empty())
                Instance().Raise(event.c_str());  // May close the window: nothing of it is used afterwards.
            return 0;
        }
    }
    if (window && message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        for (Element& element : window->definition.elements)
            if (element.kind == "ONGLET" && header && element.window == header->hwndFrom &&
                header->code == static_cast<UINT>(TCN_SELCHANGE)) {
                // The tab index counts from 0, while values and planes count from 1: the first tab
                // shows plane 1.
                int tab = static_cast<int>(SendMessageA(element.window, TCM_GETCURSEL, 0, 0)) + 1;
                element.value = Value::Int(tab);
                window->plane = tab;
                Display::RenderAll(*window);
                std::string event = element.event;
                if (!event.empty())
                    Instance().Raise(event.c_str());  // May close the window: nothing of it is used afterwards.
                return 0;
            } else if (element.kind == "ARBRE" && header && element.window == header->hwndFrom &&
                       (header->code == static_cast<UINT>(TVN_SELCHANGEDA) ||
                        header->code == static_cast<UINT>(TVN_SELCHANGEDW))) {
                // Only the user's choice: the tree filled again by the engine chooses too, and says nothing.
                UINT action = reinterpret_cast<const NMTREEVIEWA*>(lParam)->action;
                if (action != TVC_BYMOUSE && action != TVC_BYKEYBOARD)
                    return 0;
                element.selectedPath = Display::TreePath(element.window);
                std::string event = element.event;
                if (!event.empty())
                    Instance().Raise(event.c_str());
                return 0;
            }
    }
    if (window && message == WM_MEASUREITEM) {
        // Every owner-drawn row has the same height.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(Display::MeasureRow());
        return TRUE;
    }
    if (window && message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        for (const Element& element : window->definition.elements)
            if (element.controlId == static_cast<int>(item->CtlID) && element.IsList()) {
                Display::DrawRow(element, *item);
                return TRUE;
            }
    }
    if (window && message == WM_CTLCOLORSTATIC) {
        // A colour swatch shows its value as a 0x00BBGGRR colour.
        for (Element& element : window->definition.elements)
            if (element.kind == "COULEUR" && element.window == reinterpret_cast<HWND>(lParam))
                return reinterpret_cast<LRESULT>(Display::SwatchBrush(element));
        // Texts and boxes on the page of a tab take the page's colour.
        bool tabs = false;
        // Only a window that has tabs recolours its controls. A control belongs to an element
        // through its window or one of its option buttons, and edits keep their usual colour.
        for (const Element& element : window->definition.elements)
            tabs = tabs || element.kind == "ONGLET";
        HWND control = reinterpret_cast<HWND>(lParam);
        for (Element& element : window->definition.elements) {
            bool mine = element.window == control ||
                        std::find(element.optionWindows.begin(), element.optionWindows.end(), control) !=
                            element.optionWindows.end();
            if (tabs && mine && element.plane != 0 && element.kind != "SAISIE") {
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
        }
    }
    // Closing raises the escape event instead of destroying the window; the window goes only when
    // something calls CloseWindowNamed.
    if (window && message == WM_CLOSE) {
        std::string event = window->definition.escapeEvent;
        Instance().Raise(event.c_str());
        return 0;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

// Searches oldest first, unlike FindWindow. The OpenWindow is moved out of the list before the
// window is destroyed and is freed on return, so element pointers into it become invalid.
int Engine::CloseWindowNamed(const std::string& name) {
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (lstrcmpiA((*it)->definition.name.c_str(), name.c_str()) != 0)
            continue;
        HWND handle = (*it)->window;
        std::unique_ptr<OpenWindow> closing = std::move(*it);
        m_windows.erase(it);
        if (handle && IsWindow(handle)) {
            // The owner comes back before the window goes, so that it gets the activation.
            if (HWND owner = GetWindow(handle, GW_OWNER))
                EnableWindow(owner, TRUE);
            // Clearing the user data sends the messages of destruction to DefWindowProcA, without
            // reaching the model.
            SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
            DestroyWindow(handle);
        }
        return ZV_OK;
    }
    return Fail(ZV_UNKNOWN_WINDOW, "fenetre non ouverte : " + name);
}

// Index 0 means the element itself; index n means row n of a list, or option n otherwise. Visible
// ignores the index. State goes to the element at index 0 or when it has no options.
int Engine::ReadElement(Element& element, int index, int property, Value& out) {
    if (property == VM_PROP_STATE && (index == 0 || element.options.empty())) {
        out = Value::Int(element.state);
        return ZV_OK;
    }
    if (property == VM_PROP_VISIBLE) {
        out = Value::Bool(element.visible);
        return ZV_OK;
    }
    if (index == 0) {
        if (property == VM_PROP_VALUE) {
            // A list's value is the number of its selected row.
            if (element.IsList())
                out = Value::Int(element.SelectedRow());
            else if (element.kind == "INTERRUPTEUR" && !element.options.empty())
                out = Value::Bool(element.options[0] != 0);
            else if (element.kind == "ARBRE")
                out = Value::Text(element.selectedPath);
            else
                out = element.value;
            return ZV_OK;
        }
        if (property == VM_PROP_STORED) {
            // A list with a selected row gives that row's stored text; any other element gives its
            // own stored value.
            int row = element.IsList() ? element.SelectedRow() : -1;
            out = row > 0 ? Value::Text(element.rows[static_cast<size_t>(row) - 1].stored) : element.stored;
            return ZV_OK;
        }
        return Fail(ZV_BAD_ARGUMENTS, "propriete inconnue");
    }
    if (element.IsList()) {
        if (index < 1 || static_cast<size_t>(index) > element.rows.size())
            return Fail(ZV_BAD_INDEX, "ligne inexistante de " + element.name);
        const Row& row = element.rows[static_cast<size_t>(index) - 1];
        if (property == VM_PROP_VALUE)
            out = Value::Text(row.display);
        else if (property == VM_PROP_STORED)
            out = Value::Text(row.stored);
        else
            return Fail(ZV_BAD_ARGUMENTS, "propriete inconnue");
        return ZV_OK;
    }
    if (!element.options.empty()) {
        if (index < 1 || static_cast<size_t>(index) > element.options.size())
            return Fail(ZV_BAD_INDEX, "option inexistante de " + element.name);
        if (property == VM_PROP_VALUE)
            out = Value::Bool(element.options[static_cast<size_t>(index) - 1] != 0);
        else if (property == VM_PROP_STATE)
            out = Value::Int(element.optionStates[static_cast<size_t>(index) - 1]);
        else
            return Fail(ZV_BAD_ARGUMENTS, "propriete inconnue");
        return ZV_OK;
    }
    return Fail(ZV_BAD_INDEX, element.name + " n'a pas de sous-element");
}

// The model alone changes here; callers refresh the control afterwards. Visible ignores the index,
// and State goes to the element at index 0 or when it has no options.
int Engine::WriteElement(Element& element, int index, int property, const Value& value) {
    if (property == VM_PROP_VISIBLE) {
        element.visible = value.AsInt() != 0;
        return ZV_OK;
    }
    if (property == VM_PROP_STATE && (index == 0 || element.options.empty())) {
        element.state = value.AsInt();
        return ZV_OK;
    }
    if (index == 0) {
        if (property == VM_PROP_VALUE) {
            if (element.IsList()) {
                int row = value.AsInt();
                // A row beyond the count fails. A row of 0 or below matches no row, so it clears
                // the selection.
                if (row > static_cast<int>(element.rows.size()))
                    return Fail(ZV_BAD_INDEX, "ligne inexistante de " + element.name);
                for (size_t i = 0; i < element.rows.size(); ++i)
                    element.rows[i].selected = static_cast<int>(i) + 1 == row;
            } else if (element.kind == "INTERRUPTEUR" && !element.options.empty()) {
                element.options[0] = value.AsInt() != 0;
            } else if (element.kind == "ARBRE") {
                element.selectedPath = value.AsText();
            } else if (element.kind == "COULEUR") {
                element.value = Value::Int(value.AsInt() & 0xFFFFFF);  // A colour, also when given as a text.
            } else if (element.kind == "ONGLET") {
                // Choosing a tab shows its plane.
                element.value = Value::Int(value.AsInt());
                // The plane changes and every element renders again, which shows the controls of
                // the chosen tab.
                if (OpenWindow* window = OwnerOf(&element)) {
                    window->plane = value.AsInt();
                    Display::RenderAll(*window);
                }
            } else {
                element.value = value;
                if (element.window)
                    SetWindowTextA(element.window, value.AsText().c_str());
            }
            return ZV_OK;
        }
        if (property == VM_PROP_STORED) {
            element.stored = value;
            return ZV_OK;
        }
        return Fail(ZV_BAD_ARGUMENTS, "propriete inconnue");
    }
    if (element.IsList()) {
        if (index < 1 || static_cast<size_t>(index) > element.rows.size())
            return Fail(ZV_BAD_INDEX, "ligne inexistante de " + element.name);
        Row& row = element.rows[static_cast<size_t>(index) - 1];
        if (property == VM_PROP_VALUE)
            row.display = value.AsText();
        else if (property == VM_PROP_STORED)
            row.stored = value.AsText();
        else
            return Fail(ZV_BAD_ARGUMENTS, "propriete inconnue");
        return ZV_OK;
    }
    if (!element.options.empty()) {
        if (index < 1 || static_cast<size_t>(index) > element.options.size())
            return Fail(ZV_BAD_INDEX, "option inexistante de " + element.name);
        if (property == VM_PROP_VALUE)
            element.options[static_cast<size_t>(index) - 1] = value.AsInt() != 0;
        else if (property == VM_PROP_STATE)
            element.optionStates[static_cast<size_t>(index) - 1] = value.AsInt();
        else
            return Fail(ZV_BAD_ARGUMENTS, "propriete inconnue");
        return ZV_OK;
    }
    return Fail(ZV_BAD_INDEX, element.name + " n'a pas de sous-element");
}

// A null name is looked up as an empty name.
int Engine::ReadProperty(const char* name, int index, int property) {
    Element* element = FindElement(name ? name : "");
    if (!element)
        return Fail(ZV_UNKNOWN_ELEMENT, std::string("element inconnu : ") + (name ? name : ""));
    Value value;
    int status = ReadElement(*element, index, property, value);
    if (status == ZV_OK)
        SetResult(value);
    return status;
}

// The value is popped before the lookup, so it is used up even when the lookup fails. A window
// name accepts only Visible at index 0, which shows or hides the whole window.
int Engine::WriteProperty(const char* name, int index, int property) {
    if (m_stack.empty())
        return Fail(ZV_BAD_ARGUMENTS, "aucune valeur empilee");
    Value value = m_stack.back();
    m_stack.pop_back();
    Element* element = FindElement(name ? name : "");
    if (!element) {
        OpenWindow* window = FindWindow(name ? name : "");
        if (window && property == VM_PROP_VISIBLE && index == 0) {
            ShowWindow(window->window, value.AsInt() ? SW_SHOW : SW_HIDE);
            return ZV_OK;
        }
        return Fail(ZV_UNKNOWN_ELEMENT, std::string("element inconnu : ") + (name ? name : ""));
    }
    int status = WriteElement(*element, index, property, value);
    if (status == ZV_OK)
        Refresh(*element);
    return status;
}

// A library procedure with the name takes precedence over an element. Process numbers other than
// 10 do nothing and succeed.
int Engine::RunProcess(const std::string& name, int process) {
    for (const auto& library : m_libraries)
        if (library.second.procedures.count(name))
            return RunProcedure(name, {});
    Element* element = FindElement(name);
    if (!element)
        return Fail(ZV_UNKNOWN_ELEMENT, "element ou procedure inconnu : " + name);
    // Process 10 is the element's click: a button raises its event.
    if (process == 10 && !element->event.empty()) {
        std::string event = element->event;
        Raise(event.c_str());
    }
    return ZV_OK;
}

namespace {

// Family takes the top 8 bits, number the next 16 and variant the low 8: Key(1, 9, 1) is
// 0x01000901. Keys stay distinct only while number is below 65536 and variant below 256.
int Key(int family, int number, int variant) {
    return (family << 24) | (number << 8) | variant;
}

}  // namespace

// Window and engine functions are matched first. A known key with the wrong argument count falls
// through to the element functions, where the first argument must name an element.
int Engine::Builtin(int family, int number, int variant, std::vector<Value>& args) {
    int key = Key(family, number, variant);
    if (key == Key(1, 1, 0) && args.size() == 1)
        return OpenWindowNamed(args[0].AsText(), true);
    if (key == Key(1, 2, 0)) {
        if (!Current())
            return Fail(ZV_UNKNOWN_WINDOW, "aucune fenetre ouverte");
        return CloseWindowNamed(Current()->definition.name);
    }
    if (key == Key(1, 2, 1) && args.size() == 1)
        return CloseWindowNamed(args[0].AsText());
    if (key == Key(1, 30, 0)) {
        if (!Current())
            return Fail(ZV_UNKNOWN_WINDOW, "aucune fenetre ouverte");
        SetResult(Value::Int(static_cast<int>(reinterpret_cast<intptr_t>(Current()->window))));
        return ZV_OK;
    }
    if (key == Key(1, 30, 1) && args.size() == 1) {
        if (OpenWindow* window = FindWindow(args[0].AsText())) {
            SetResult(Value::Int(static_cast<int>(reinterpret_cast<intptr_t>(window->window))));
            return ZV_OK;
        }
        if (Element* element = FindElement(args[0].AsText())) {
            SetResult(Value::Int(static_cast<int>(reinterpret_cast<intptr_t>(element->window))));
            return ZV_OK;
        }
        return Fail(ZV_UNKNOWN_WINDOW, "fenetre ou champ inconnu : " + args[0].AsText());
    }
    if (key == Key(1, 90, 1) && args.size() == 1) {
        SetCursor(LoadCursor(nullptr, args[0].AsInt() ? IDC_WAIT : IDC_ARROW));
        return ZV_OK;
    }
    if (key == Key(0, 0, 0) && args.size() == 2)
        return RunProcess(args[0].AsText(), args[1].AsInt());
    if (key == Key(0, 14, 0)) {
        SetResult(Value::Int(m_language));
        return ZV_OK;
    }
    if (key == Key(0, 14, 1) && args.size() == 1) {
        m_language = args[0].AsInt();
        return ZV_OK;
    }

    // Lists, tables and trees: the first argument names the element.
    if (args.empty())
        return Fail(ZV_UNKNOWN_BUILTIN, "fonction inconnue");
    Element* element = FindElement(args[0].AsText());
    if (!element)
        return Fail(ZV_UNKNOWN_ELEMENT, "element inconnu : " + args[0].AsText());
    // The element's control is rendered again only when the function succeeds.
    int status = ElementBuiltin(element, key, family, number, args);
    if (status == ZV_OK)
        Refresh(*element);
    return status;
}

int Engine::ElementBuiltin(Element* element, int key, int family, int number, std::vector<Value>& args) {
    std::vector<Row>& rows = element->rows;
    int count = static_cast<int>(rows.size());
    // Reads the argument at that position as a row number, -1 when it is missing, and returns true
    // for 1..count.
    auto rowArgument = [&](size_t at, int& row) {
        row = args.size() > at ? args[at].AsInt() : -1;
        return row >= 1 && row <= count;
    };
    int row = 0;
    if ((key == Key(1, 8, 1) || key == Key(1, 20, 1)) && args.size() == 2) {
        rows.push_back(ParseRow(args[1].AsText()));
        return ZV_OK;
    }
    if (key == Key(1, 9, 0) || key == Key(1, 9, 1)) {
        // Gives the wanted-th selected row, or -1 when there are fewer selected rows. With rows 2
        // and 5 selected, a wanted value of 2 gives 5.
        int wanted = key == Key(1, 9, 1) && args.size() == 2 ? args[1].AsInt() : 1;
        int found = -1;
        for (int i = 0, seen = 0; i < count && found < 0; ++i)
            if (rows[static_cast<size_t>(i)].selected && ++seen == wanted)
                found = i + 1;
        SetResult(Value::Int(found));
        return ZV_OK;
    }
    if (key == Key(1, 10, 1) || key == Key(1, 10, 0)) {
        // Variant 0 deletes the selected row; with no selection, nothing is deleted.
        if (key == Key(1, 10, 0))
            row = element->SelectedRow();
        else if (!rowArgument(1, row))
            return Fail(ZV_BAD_INDEX, "ligne inexistante");
        if (row >= 1)
            rows.erase(rows.begin() + row - 1);
        return ZV_OK;
    }
    if (key == Key(1, 15, 0)) {
        rows.clear();
        return ZV_OK;
    }
    if (key == Key(1, 16, 0) || key == Key(1, 25, 1)) {
        // A row of -1, whether given or from a missing argument, clears the selection; any other
        // row out of range fails.
        if (!rowArgument(1, row) && row != -1)
            return Fail(ZV_BAD_INDEX, "ligne inexistante");
        for (int i = 0; i < count; ++i)
            rows[static_cast<size_t>(i)].selected = i + 1 == row;
        return ZV_OK;
    }
    if (key == Key(1, 18, 0) || key == Key(1, 23, 0)) {
        SetResult(Value::Int(count));
        return ZV_OK;
    }
    if (key == Key(1, 93, 0) && args.size() == 2) {
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i) {
            const Row& candidate = rows[static_cast<size_t>(i)];
            // A text argument matches the display text without regard to case; any other type is
            // compared, as text, with the stored value. The first match wins.
            bool match = args[1].type == VM_TEXT ? lstrcmpiA(candidate.display.c_str(), args[1].text.c_str()) == 0
                                                 : candidate.stored == args[1].AsText();
            if (match)
                found = i + 1;
        }
        SetResult(Value::Int(found));
        return ZV_OK;
    }
    if (key == Key(1, 132, 1) && args.size() == 3) {
        int at = args[2].AsInt();
        // A position out of range appends. With 3 rows, a position of 9 becomes 4.
        if (at < 1 || at > count + 1)
            at = count + 1;
        rows.insert(rows.begin() + at - 1, ParseRow(args[1].AsText()));
        return ZV_OK;
    }
    // Matches number 42 in any variant. Image, open image and id arguments that are not text
    // become empty.
    if (number == 42 && family == 1 && args.size() == 6) {
        TreeNode node;
        node.path = args[1].AsText();
        node.image = args[2].type == VM_TEXT ? args[2].text : "";
        node.imageOpen = args[3].type == VM_TEXT ? args[3].text : "";
        node.id = args[4].type == VM_TEXT ? args[4].text : "";
        node.flags = args[5].AsInt();
        element->nodes.push_back(node);
        return ZV_OK;
    }
    auto findNode = [&](const std::string& path) -> TreeNode* {
        for (TreeNode& node : element->nodes)
            if (node.path == path)
                return &node;
        return nullptr;
    };
    if (key == Key(1, 44, 0) && args.size() == 2) {
        std::string path = args[1].AsText();
        if (!findNode(path))
            return Fail(ZV_BAD_INDEX, "element d'arbre inconnu");
        std::vector<TreeNode> kept;
        // Removes the node and its descendants, whose paths start with its path plus a tab.
        // Deleting "A" removes "A" and "A\tB" but keeps "AB".
        for (const TreeNode& node : element->nodes)
            if (node.path != path && node.path.compare(0, path.size() + 1, path + "\t") != 0)
                kept.push_back(node);
        element->nodes = kept;
        return ZV_OK;
    }
    if (key == Key(1, 45, 0)) {
        // Clearing the nodes also drops the selection, so the tree shows none.
        element->nodes.clear();
        element->selectedPath.clear();
        return ZV_OK;
    }
    if ((key == Key(1, 46, 0) || key == Key(1, 55, 0) || key == Key(1, 86, 0)) && args.size() == 2) {
        TreeNode* node = findNode(args[1].AsText());
        if (!node)
            return Fail(ZV_BAD_INDEX, "element d'arbre inconnu");
        if (key == Key(1, 46, 0))
            node->expanded = true;
        else if (key == Key(1, 55, 0))
            element->selectedPath = node->path;
        else
            SetResult(Value::Text(node->id));
        return ZV_OK;
    }
    if (key == Key(1, 54, 0)) {
        SetResult(Value::Text(element->selectedPath));
        return ZV_OK;
    }
    return Fail(ZV_UNKNOWN_BUILTIN, "fonction inconnue");
}

// "MaFenetre" means the current window. A window's only property is "plan"; a window name with no
// property falls through to the lookups below. A variable is found before an element only for a
// plain read, with no property and no index.
int Engine::ReadReference(const std::string& name, int index, const std::string& property, Value& out) {
    bool ownWindow = lstrcmpiA(name.c_str(), "MaFenetre") == 0;
    OpenWindow* window = ownWindow ? Current() : FindWindow(name);
    if (window && !property.empty()) {
        if (lstrcmpiA(property.c_str(), "plan") != 0)
            return Fail(ZV_UNKNOWN_ELEMENT, "propriete de fenetre inconnue : " + property);
        out = Value::Int(window->plane);
        return ZV_OK;
    }
    if (ownWindow)
        return Fail(ZV_UNKNOWN_WINDOW, "aucune fenetre ouverte");
    if (property.empty() && index == 0) {
        auto variable = m_variables.find(name);
        if (variable != m_variables.end()) {
            out = variable->second;
            return ZV_OK;
        }
    }
    Element* element = FindElement(name);
    if (!element)
        return Fail(ZV_UNKNOWN_ELEMENT, "element ou variable inconnu : " + name);
    int number = PropertyNumber(property);
    if (number != 0)
        return ReadElement(*element, index, number, out);
    // Other property names are read from the element's properties map.
    auto found = element->properties.find(property);
    if (found == element->properties.end())
        return Fail(ZV_UNKNOWN_ELEMENT, "propriete inconnue : " + name + ".." + property);
    out = found->second;
    return ZV_OK;
}

// An element is looked up before any variable, and a plain assignment to a name that is no element
// creates or replaces the variable.
int Engine::WriteReference(const std::string& name, int index, const std::string& property, const Value& value) {
    bool ownWindow = lstrcmpiA(name.c_str(), "MaFenetre") == 0;
    OpenWindow* window = ownWindow ? Current() : FindWindow(name);
    if (window && !property.empty()) {
        if (lstrcmpiA(property.c_str(), "plan") != 0)
            return Fail(ZV_UNKNOWN_ELEMENT, "propriete de fenetre inconnue : " + property);
        window->plane = value.AsInt();
        Display::RenderAll(*window);
        return ZV_OK;
    }
    if (ownWindow)
        return Fail(ZV_UNKNOWN_WINDOW, "aucune fenetre ouverte");
    Element* element = FindElement(name);
    if (!element) {
        if (!property.empty() || index != 0)
            return Fail(ZV_UNKNOWN_ELEMENT, "element inconnu : " + name);
        m_variables[name] = value;  // An assignment creates the variable.
        return ZV_OK;
    }
    int number = PropertyNumber(property);
    int status = ZV_OK;
    if (number != 0)
        status = WriteElement(*element, index, number, value);
    else
        element->properties[property] = value;
    if (status == ZV_OK)
        Refresh(*element);
    return status;
}

int Engine::RunStatement(const std::string& text) {
    return ExecuteInstruction(*this, text);
}

// Passes its arguments to ReadReference unchanged.
int Engine::LitReference(const std::string& name, int index, const std::string& property, Value& out) {
    return ReadReference(name, index, property, out);
}

// Passes its arguments to WriteReference unchanged.
int Engine::EcritReference(const std::string& name, int index, const std::string& property, const Value& value) {
    return WriteReference(name, index, property, value);
}

int Engine::AppelleProcedure(const std::string& name, const std::vector<Value>& args, Value& result) {
    // Its value is the result it leaves.
    m_lastValue = Value();
    int status = RunProcedure(name, args);
    if (status == ZV_OK)
        result = m_lastValue;
    return status;
}

bool Engine::Variable(const std::string& name, Value& out) {
    auto variable = m_variables.find(name);
    if (variable == m_variables.end())
        return false;
    out = variable->second;
    return true;
}

// Library procedures are tried before the built-in names. The depth check allows up to 33 nested
// levels. Parameters become global variables, overwriting same names; missing arguments become
// empty Values, and nothing is restored afterwards. Execution stops at the first failing line, and
// its status is returned.
int Engine::RunProcedure(const std::string& name, const std::vector<Value>& args) {
    for (auto& library : m_libraries) {
        auto found = library.second.procedures.find(name);
        if (found == library.second.procedures.end())
            continue;
        if (m_depth > 32)
            return Fail(ZV_SYNTAX, "appels imbriques trop profonds : " + name);
        Procedure procedure = found->second;
        for (size_t i = 0; i < procedure.parameters.size(); ++i)
            m_variables[procedure.parameters[i]] = i < args.size() ? args[i] : Value();
        ++m_depth;
        int status = ZV_OK;
        for (const std::string& line : procedure.lines) {
            status = RunStatement(line);
            if (status != ZV_OK)
                break;
        }
        --m_depth;
        return status;
    }
    // Procedures the engine knows by itself.
    auto is = [&](const char* builtin) { return lstrcmpiA(name.c_str(), builtin) == 0; };
    if (is("Multitache")) {
        PumpMessages();
        return ZV_OK;
    }
    if (is("OuvreFille") && args.size() == 1)
        return OpenWindowNamed(args[0].AsText(), false);
    if (is("RepriseSaisie") && args.size() == 1) {
        if (!FindElement(args[0].AsText()))
            return Fail(ZV_UNKNOWN_ELEMENT, "element inconnu : " + args[0].AsText());
        // Only the element's name is recorded.
        m_focus = args[0].AsText();
        return ZV_OK;
    }
    if (is("FichierAide") && args.size() == 2) {
        // Only the second argument is kept.
        m_helpFile = args[1].AsText();
        return ZV_OK;
    }
    // The value is written to the named element's value, or to a variable of that name.
    if (is("RTFCharge") && args.size() == 2)
        return WriteReference(args[0].AsText(), 0, "", args[1]);
    // AjouteLigne stores display and stored as given, without ParseRow, and refreshes the list;
    // NombreLignes gives the row count.
    if ((is("AjouteLigne") && args.size() == 3) || (is("NombreLignes") && args.size() == 1)) {
        Element* element = FindElement(args[0].AsText());
        if (!element || !element->IsList())
            return Fail(ZV_UNKNOWN_ELEMENT, "liste inconnue : " + args[0].AsText());
        if (args.size() == 1) {
            SetResult(Value::Int(static_cast<int>(element->rows.size())));
            return ZV_OK;
        }
        Row row;
        row.display = args[1].AsText();
        row.stored = args[2].AsText();
        element->rows.push_back(row);
        Refresh(*element);
        return ZV_OK;
    }
    if (is("Non") && args.size() == 1) {
        SetResult(Value::Int(args[0].AsInt() == 0 ? 1 : 0));
        return ZV_OK;
    }
    if (is("SwapTaille") || is("OnModifNbEtat") || is("SelectImage"))
        return ZV_OK;  // Window procedures with nothing to do when the library does not give them.
    return Fail(ZV_UNKNOWN_PROCEDURE, "procedure inconnue : " + name);
}

// Splits the text at '\n', drops a trailing '\r', and runs each line, empty lines included.
// Execution stops at the first failure. "a\r\nb\n" runs "a", "b" and "". The loop ends when start
// passes the end, at size + 1.
int Engine::Execute(const char* text) {
    if (!text)
        return Fail(ZV_SYNTAX, "texte nul");
    std::string all = text;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        int status = RunStatement(line);
        if (status != ZV_OK)
            return status;
        start = end + 1;
    }
    return ZV_OK;
}
