// The installed program's windows as Windows itself and a screen reader see
// them, from a process of their own beside the program (under Wine in the
// tests; it runs on Windows as well):
//
//   wine_probe wait TITLE [SECONDS]  waits until a shown window has that
//                                    title, then prints its title bar: the
//                                    buttons its native styles give it
//                                    ("menu minimize maximize close", or
//                                    "none"), and whether it is resizable
//   wine_probe gone TITLE [SECONDS]  waits until no shown window has it
//   wine_probe tree TITLE            UI Automation's control view of that
//                                    window, a line per element:
//                                    depth, control type, name, value
//   wine_probe console CODEPAGE COMMAND...
//                                    runs COMMAND in a console of its own,
//                                    set to that code page, as cmd.exe
//                                    would, and prints the console's text
//                                    once it ends, then its exit status
//
// Titles and output are UTF-8. Exit status 0 when found (or gone), 1 when
// the time ran out or UI Automation could not be asked, 2 for wrong usage.

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: wine_probe wait|gone|tree TITLE [SECONDS] | console CODEPAGE COMMAND...\n";

std::wstring Wide(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(std::size_t(length > 0 ? length - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

std::string Utf8(const wchar_t* wide, int length = -1)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), size, nullptr, nullptr);
    if (length < 0 && !text.empty())
        text.pop_back();
    return text;
}

void Print(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK TakeIfTitled(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[512] = {};
    GetWindowTextW(window, title, int(std::size(title)));
    if (search->title == title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND ShownWindow(const std::wstring& title)
{
    Search search{title};
    EnumWindows(TakeIfTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls every tenth of a second until the window is there (or gone).
HWND Await(const std::wstring& title, bool present, double seconds)
{
    const ULONGLONG end = GetTickCount64() + ULONGLONG(seconds * 1000);
    for (;;) {
        HWND window = ShownWindow(title);
        if ((window != nullptr) == present || GetTickCount64() >= end)
            return window;
        Sleep(100);
    }
}

std::string TitleBar(HWND window)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    std::string buttons;
    const auto add = [&buttons](const char* name) { buttons += buttons.empty() ? name : std::string(" ") + name; };
    if ((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU)) {
        add("menu");
        if (style & WS_MINIMIZEBOX)
            add("minimize");
        if (style & WS_MAXIMIZEBOX)
            add("maximize");
        // The close box comes with the window menu unless its class or the
        // menu takes it away.
        HMENU menu = GetSystemMenu(window, FALSE);
        const UINT close = menu ? GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) : 0;
        if (!(GetClassLongPtrW(window, GCL_STYLE) & CS_NOCLOSE) && !(close & (MF_GRAYED | MF_DISABLED)))
            add("close");
    }
    std::string line = "buttons: " + (buttons.empty() ? std::string("none") : buttons);
    line += (style & WS_THICKFRAME) ? "; resizable" : "; fixed size";
    return line;
}

const char* ControlTypeName(CONTROLTYPEID type)
{
    switch (type) {
    case UIA_ButtonControlTypeId: return "button";
    case UIA_EditControlTypeId: return "edit";
    case UIA_TextControlTypeId: return "text";
    case UIA_RadioButtonControlTypeId: return "radio button";
    case UIA_GroupControlTypeId: return "group";
    case UIA_ProgressBarControlTypeId: return "progress bar";
    case UIA_ImageControlTypeId: return "image";
    case UIA_PaneControlTypeId: return "pane";
    case UIA_WindowControlTypeId: return "window";
    case UIA_StatusBarControlTypeId: return "status bar";
    case UIA_CustomControlTypeId: return "custom";
    default: return "other";
    }
}

std::string StringProperty(IUIAutomationElement* element, PROPERTYID property)
{
    VARIANT value;
    VariantInit(&value);
    std::string text;
    if (SUCCEEDED(element->GetCurrentPropertyValue(property, &value)) && value.vt == VT_BSTR && value.bstrVal)
        text = Utf8(value.bstrVal, int(SysStringLen(value.bstrVal)));
    VariantClear(&value);
    return text;
}

void PrintTree(IUIAutomationTreeWalker* walker, IUIAutomationElement* element, int depth)
{
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    Print(std::to_string(depth) + "\t" + ControlTypeName(type) + "\t" + StringProperty(element, UIA_NamePropertyId)
          + "\t" + StringProperty(element, UIA_ValueValuePropertyId));
    IUIAutomationElement* child = nullptr;
    walker->GetFirstChildElement(element, &child);
    while (child) {
        PrintTree(walker, child, depth + 1);
        IUIAutomationElement* next = nullptr;
        walker->GetNextSiblingElement(child, &next);
        child->Release();
        child = next;
    }
}

int Tree(HWND window)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    IUIAutomation* automation = nullptr;
    IUIAutomationElement* root = nullptr;
    IUIAutomationTreeWalker* walker = nullptr;
    int status = 1;
    if (SUCCEEDED(CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIAutomation),
                                   reinterpret_cast<void**>(&automation)))
        && SUCCEEDED(automation->ElementFromHandle(window, &root)) && root
        && SUCCEEDED(automation->get_ControlViewWalker(&walker)) && walker) {
        PrintTree(walker, root, 0);
        status = 0;
    } else {
        std::fputs("wine_probe: UI Automation could not be asked\n", stderr);
    }
    if (walker)
        walker->Release();
    if (root)
        root->Release();
    if (automation)
        automation->Release();
    CoUninitialize();
    return status;
}

// The words quoted back into one command line, as CommandLineToArgvW
// splits it.
std::wstring CommandLine(const std::vector<std::string>& words)
{
    std::wstring line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += L' ';
        line += L'"';
        std::size_t backslashes = 0;
        for (const wchar_t c : Wide(word)) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, L'\\');
        line += L'"';
    }
    return line;
}

int Console(UINT codePage, const std::vector<std::string>& command)
{
    // Our own output stays where it was going; the command gets the console.
    const HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    if (!AllocConsole() || !SetConsoleOutputCP(codePage) || !SetConsoleCP(codePage)) {
        std::fputs("wine_probe: no console\n", stderr);
        return 1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = CommandLine(command);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fputs("wine_probe: the command did not start\n", stderr);
        return 1;
    }
    WaitForSingleObject(process.hThread, INFINITE);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info))
        return 1;
    std::string text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring cells(std::size_t(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, cells.data(), DWORD(cells.size()), COORD{0, row}, &read);
        cells.resize(read);
        while (!cells.empty() && cells.back() == L' ')
            cells.pop_back();
        if (!cells.empty())
            text += Utf8(cells.c_str()) + "\n";
    }
    text += "status " + std::to_string(status) + "\n";
    DWORD written = 0;
    WriteFile(report, text.data(), DWORD(text.size()), &written, nullptr);
    return 0;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    if (args.size() < 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args[1] == "console")
        return args.size() > 3 ? Console(UINT(std::stoul(args[2])), {args.begin() + 3, args.end()}) : 2;
    const std::string& command = args[1];
    const std::wstring title = Wide(args[2]);
    const double seconds = args.size() > 3 ? std::stod(args[3]) : 30;
    if (command == "wait") {
        HWND window = Await(title, true, seconds);
        if (!window)
            return 1;
        Print(TitleBar(window));
        return 0;
    }
    if (command == "gone")
        return Await(title, false, seconds) ? 1 : 0;
    if (command == "tree") {
        HWND window = ShownWindow(title);
        return window ? Tree(window) : 1;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
