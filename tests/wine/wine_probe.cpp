// The installed program's windows as Windows itself and a screen reader see
// them, from a process of their own beside the program (under Wine in the
// tests; it runs on Windows as well):
//
//   wine_probe wait TITLE [SECONDS [PROGRAM]]
//                                    waits until a shown window has that
//                                    title, then prints its title bar: the
//                                    buttons its native styles give it
//                                    ("menu minimize maximize close", or
//                                    "none"), whether it is resizable, and
//                                    with PROGRAM whether the icon it shows
//                                    is that program file's
//   wine_probe gone TITLE [SECONDS]  waits until no shown window has it
//   wine_probe tree TITLE            UI Automation's view of that window,
//                                    every element, a line each: control
//                                    type, name, and its centre on the
//                                    screen ("x,y"), value
//   wine_probe icons PROGRAM         the images of the program file's
//                                    icon (IDI_ICON1): a line each, its
//                                    width, height and colours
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

constexpr const char* kUsage = "usage: wine_probe wait TITLE [SECONDS [PROGRAM]] | gone|tree TITLE [SECONDS] | icons PROGRAM | console CODEPAGE COMMAND...\n";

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

// The program file's small icon, as Windows picks it for a title bar: its
// colours and which of its pixels are drawn (the others show through).
struct IconImage {
    int side = 0;
    std::vector<COLORREF> colours;
    std::vector<bool> drawn;
};

IconImage SmallIconOf(const std::string& program)
{
    IconImage image;
    const HMODULE module = LoadLibraryExW(Wide(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    image.side = GetSystemMetrics(SM_CXSMICON);
    const auto icon = module ? static_cast<HICON>(LoadImageW(module, L"IDI_ICON1", IMAGE_ICON, image.side, image.side, 0))
                             : nullptr;
    if (!icon)
        return {};
    HDC screen = GetDC(nullptr);
    HDC canvas = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, image.side, image.side);
    HGDIOBJ old = SelectObject(canvas, bitmap);
    // Drawn once on black and once on white: a pixel the same on both is
    // the icon's own.
    std::vector<COLORREF> onBlack;
    for (const int background : {BLACK_BRUSH, WHITE_BRUSH}) {
        RECT all{0, 0, image.side, image.side};
        FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(background)));
        DrawIconEx(canvas, 0, 0, icon, image.side, image.side, 0, nullptr, DI_NORMAL);
        for (int y = 0; y < image.side; ++y)
            for (int x = 0; x < image.side; ++x) {
                const COLORREF pixel = GetPixel(canvas, x, y);
                if (background == BLACK_BRUSH) {
                    onBlack.push_back(pixel);
                } else {
                    image.colours.push_back(pixel);
                    image.drawn.push_back(pixel == onBlack[image.colours.size() - 1]);
                }
            }
    }
    SelectObject(canvas, old);
    DeleteObject(bitmap);
    DeleteDC(canvas);
    ReleaseDC(nullptr, screen);
    DestroyIcon(icon);
    FreeLibrary(module);
    return image;
}

// Whether the window's title bar, as on screen, shows that icon: looked for
// in the corner where the window menu's icon is drawn.
bool TitleBarShows(HWND window, const IconImage& icon)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = 64;
    const int height = 48;
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> area;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            area.push_back(GetPixel(screen, frame.left + x, frame.top + y));
    ReleaseDC(nullptr, screen);
    for (int top = 0; top + icon.side <= height; ++top)
        for (int left = 0; left + icon.side <= width; ++left) {
            bool same = true;
            for (int i = 0; same && i < icon.side * icon.side; ++i)
                same = !icon.drawn[i]
                    || area[(top + i / icon.side) * width + left + i % icon.side] == icon.colours[i];
            if (same)
                return true;
        }
    return false;
}

// Which icon the window has: one given it (WM_SETICON), or else its
// class's; and whether its title bar shows the program file's icon.
std::string IconShown(HWND window, const std::string& program)
{
    const bool own = SendMessageW(window, WM_GETICON, ICON_SMALL, 0) || SendMessageW(window, WM_GETICON, ICON_BIG, 0);
    std::string line = own ? "its own" : "its class's";
    if (program.empty())
        return line;
    const IconImage icon = SmallIconOf(program);
    if (icon.side == 0)
        return line + ", and the program file has none";
    // The frame may still be drawing: a few looks, a tenth of a second apart.
    for (int look = 0; look < 20; ++look) {
        if (TitleBarShows(window, icon))
            return line + ", the program file's";
        Sleep(100);
    }
    return line + ", not the program file's";
}

std::string TitleBar(HWND window, const std::string& program)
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
    return line + "; icon: " + IconShown(window, program);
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

std::string Text(BSTR text)
{
    std::string utf8 = text ? Utf8(text, int(SysStringLen(text))) : std::string();
    SysFreeString(text);
    return utf8;
}

// Asked through the element's own getter, which Wine's UI Automation
// answers (its generic property query, patterns and help text are stubs in
// Wine 10).
std::string NameOf(IUIAutomationElement* element)
{
    BSTR name = nullptr;
    return SUCCEEDED(element->get_CurrentName(&name)) ? Text(name) : std::string();
}

void PrintElement(IUIAutomationElement* element)
{
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    // Where it is on the screen: its centre, for a click.
    RECT box{};
    element->get_CurrentBoundingRectangle(&box);
    Print(std::string(ControlTypeName(type)) + "\t" + NameOf(element) + "\t"
          + std::to_string((box.left + box.right) / 2) + "," + std::to_string((box.top + box.bottom) / 2));
}

// Every element of the window, found by a search that matches all (the
// tree walkers are what Wine's UI Automation leaves undone).
int Tree(HWND window)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    IUIAutomation* automation = nullptr;
    IUIAutomationElement* root = nullptr;
    IUIAutomationCondition* all = nullptr;
    IUIAutomationElementArray* found = nullptr;
    int status = 1;
    if (SUCCEEDED(CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIAutomation),
                                   reinterpret_cast<void**>(&automation)))
        && SUCCEEDED(automation->ElementFromHandle(window, &root)) && root
        && SUCCEEDED(automation->CreateTrueCondition(&all))
        && SUCCEEDED(root->FindAll(TreeScope_Subtree, all, &found)) && found) {
        int count = 0;
        found->get_Length(&count);
        for (int i = 0; i < count; ++i) {
            IUIAutomationElement* element = nullptr;
            if (SUCCEEDED(found->GetElement(i, &element)) && element) {
                PrintElement(element);
                element->Release();
            }
        }
        status = 0;
    } else {
        std::fputs("wine_probe: UI Automation could not be asked\n", stderr);
    }
    for (IUnknown* object : {static_cast<IUnknown*>(found), static_cast<IUnknown*>(all),
                             static_cast<IUnknown*>(root), static_cast<IUnknown*>(automation)})
        if (object)
            object->Release();
    CoUninitialize();
    return status;
}

// The icon group's directory as a resource holds it.
#pragma pack(push, 2)
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

int Icons(const std::string& program)
{
    const HMODULE module = LoadLibraryExW(Wide(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HRSRC group = module ? FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */) : nullptr;
    const auto* directory = group ? static_cast<const IconDirectory*>(LockResource(LoadResource(module, group))) : nullptr;
    if (!directory) {
        std::fputs("wine_probe: the program has no icon IDI_ICON1\n", stderr);
        return 1;
    }
    for (WORD i = 0; i < directory->count; ++i) {
        const IconDirectoryEntry& image = directory->entries[i];
        const int side = image.width ? image.width : 256;
        Print(std::to_string(side) + "x" + std::to_string(image.height ? image.height : 256) + " "
              + std::to_string(image.bitsPerPixel) + "-bit");
    }
    return 0;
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
    if (args[1] == "icons")
        return Icons(args[2]);
    if (args[1] == "console")
        return args.size() > 3 ? Console(UINT(std::stoul(args[2])), {args.begin() + 3, args.end()}) : 2;
    const std::string& command = args[1];
    const std::wstring title = Wide(args[2]);
    const double seconds = args.size() > 3 ? std::stod(args[3]) : 30;
    if (command == "wait") {
        HWND window = Await(title, true, seconds);
        if (!window)
            return 1;
        Print(TitleBar(window, args.size() > 4 ? args[4] : std::string()));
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
