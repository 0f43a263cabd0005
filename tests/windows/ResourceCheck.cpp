// Reads the resources of the built Windows programs the way Windows reads
// them, lists them, and checks what each program must carry: a manifest
// that runs it asInvoker (no file virtualisation) on the supported
// systems, for the dialog also DPI aware and with the common controls 6,
// and a version resource with the project's version. Run under wine by
// run.sh:
//
//   trelk_resource_check.exe PROGRAMS
//
// PROGRAMS holds Trelk_Dump.exe and trelk_conv.exe. Prints a "resources:"
// line per program, one line per check and "N passed, N failed" at the end;
// exits non-zero when a check failed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The project's version, from the build, as the programs must carry it.
const wchar_t* const kVersion = TRELK_VERSION;

// Every check reports a problem by throwing; Checks::Run catches the exception and prints its text
// as the reason the check failed.
void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// The version's numbers, four of them, missing ones 0.
std::vector<WORD> VersionNumbers(const std::wstring& version)
{
    // Splits on dots and converts each part with std::stoi, which throws on a part that is not a
    // number; that turns the version check into a failure.
    std::vector<WORD> numbers;
    std::wistringstream in(version);
    for (std::wstring part; std::getline(in, part, L'.');)
        numbers.push_back(static_cast<WORD>(std::stoi(part)));
    // Pads or cuts the list to four: "1.2" gives {1, 2, 0, 0}, and "1.2.3.4.5" drops the 5.
    numbers.resize(4, 0);
    return numbers;
}

// A program's file loaded as data: its resources, none of its code.
class ResourceFile {
public:
    // Loading as a data file and image resource maps the file without running or linking any of
    // its code, so only its resources can be read.
    explicit ResourceFile(const std::wstring& path)
        : m_module(LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
        // On failure the constructor throws, and CheckProgram prints the message in place of the
        // listing.
        Require(m_module != nullptr, "cannot open " + Narrow(path));
    }
    ~ResourceFile() { FreeLibrary(m_module); }
    // Copying is deleted because the destructor frees the module, and a copy would free it a
    // second time.
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    // "icon 1 2 3; dialog 100 102; ...", in the file's order.
    std::string List() const
    {
        std::string list;
        // The enumeration calls AddType once for each type and hands it the address of the list as
        // a LONG_PTR; AddType then lists that type's names.
        EnumResourceTypesW(m_module, AddType, reinterpret_cast<LONG_PTR>(&list));
        return list.empty() ? "none" : list;
    }

private:
    static std::string Name(LPCWSTR name)
    {
        // Integer IDs print as their number, and named entries print as their narrowed name.
        if (IS_INTRESOURCE(name))
            return std::to_string(reinterpret_cast<ULONG_PTR>(name));
        return Narrow(name);
    }

    static std::string TypeName(LPWSTR type)
    {
        // These are the standard integer resource types; any other type goes through Name, so an
        // unknown integer type prints as its number.
        static const std::pair<ULONG_PTR, const char*> known[] = {
            {3, "icon"},        {4, "menu"},     {5, "dialog"},   {6, "string"},
            {14, "group icon"}, {16, "version"}, {24, "manifest"}};
        for (const auto& [id, name] : known)
            if (IS_INTRESOURCE(type) && reinterpret_cast<ULONG_PTR>(type) == id)
                return name;
        return Name(type);
    }

    static BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list)
    {
        *reinterpret_cast<std::string*>(list) += " " + Name(name);
        return TRUE;
    }

    // Appends "; " before every type but the first, then the type's own names, which gives the
    // "icon 1 2 3; dialog 100" form.
    static BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR data)
    {
        auto* list = reinterpret_cast<std::string*>(data);
        *list += (list->empty() ? "" : "; ") + TypeName(type);
        EnumResourceNamesW(module, type, AddName, data);
        // TRUE keeps the enumeration going through every type.
        return TRUE;
    }

    HMODULE m_module;
};

// The activation context that Windows makes from a program's manifest
// when it starts the program.
class ManifestContext {
public:
    explicit ManifestContext(const std::wstring& path)
    {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        // Windows reads a program's start manifest from resource ID 1, so the context built here
        // is the one the program runs with.
        request.lpResourceName = MAKEINTRESOURCEW(1);  // the one a program's start reads
        m_context = CreateActCtxW(&request);
        // CreateActCtxW signals failure with INVALID_HANDLE_VALUE, not null, so a program with no
        // manifest, or one Windows rejects, fails here.
        Require(m_context != INVALID_HANDLE_VALUE, "no manifest that Windows accepts");
    }
    ~ManifestContext() { ReleaseActCtx(m_context); }
    ManifestContext(const ManifestContext&) = delete;
    ManifestContext& operator=(const ManifestContext&) = delete;

    ACTCTX_REQUESTED_RUN_LEVEL RunLevel() const
    {
        ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
        Require(QueryActCtxW(0, m_context, nullptr, RunlevelInformationInActivationContext, &level,
                             sizeof level, nullptr) != 0,
                "the manifest's execution level cannot be read");
        return level.RunLevel;
    }

    // The supported systems' identifiers. Newer systems add a 64-bit
    // field to each entry, so the entries' size comes from the answer's.
    std::vector<GUID> SupportedSystems() const
    {
        // The answer is a DWORD count followed by the entries, and size receives how many bytes
        // were written.
        std::vector<char> buffer(4096);
        SIZE_T size = 0;
        Require(QueryActCtxW(0, m_context, nullptr, CompatibilityInformationInActivationContext,
                             buffer.data(), buffer.size(), &size) != 0 && size >= sizeof(DWORD),
                "the manifest's supported systems cannot be read");
        DWORD count = 0;
        std::memcpy(&count, buffer.data(), sizeof count);
        std::vector<GUID> systems;
        if (count == 0)
            return systems;
        // Tells the two layouts apart by the total size. With 5 entries the wide form is 8 + 5*32
        // = 168 bytes and the narrow one is 4 + 5*20 = 104, so an answer of 168 is read as wide.
        const bool wide = size == 8 + count * 32;
        const SIZE_T first = wide ? 8 : 4, step = wide ? 32 : 20;
        Require(size >= first + count * step, "the supported systems' answer is cut short");
        for (DWORD i = 0; i < count; ++i) {
            const char* entry = buffer.data() + first + i * step;
            DWORD type = 0;
            // In both layouts each entry begins with the GUID, followed by its element type.
            std::memcpy(&type, entry + sizeof(GUID), sizeof type);
            GUID id;
            std::memcpy(&id, entry, sizeof id);
            // Only entries typed as operating systems are kept; any other element type is skipped.
            if (type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
                systems.push_back(id);
        }
        return systems;
    }

    // A windowsSettings value, or "" where the manifest has none.
    std::wstring Setting(const wchar_t* space, const wchar_t* name) const
    {
        wchar_t value[64] = L"";
        SIZE_T written = 0;
        // A missing setting or a value longer than the 64-character buffer makes the query fail,
        // and both give "".
        if (!QueryActCtxSettingsW(0, m_context, space, name, value, 64, &written))
            return L"";
        return value;
    }

    // The identities of the assemblies the program depends on, as
    // "Name,attribute=value,...": the common controls' among them.
    std::vector<std::wstring> Dependencies() const
    {
        // The answers carry their texts after the structure.
        std::vector<char> details(4096);
        // The detailed answer gives the number of assemblies; 4096 bytes leaves room for the texts
        // that follow the structure.
        Require(QueryActCtxW(0, m_context, nullptr, ActivationContextDetailedInformation,
                             details.data(), details.size(), nullptr) != 0,
                "the manifest's dependencies cannot be read");
        const auto* context =
            reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(details.data());
        std::vector<std::wstring> identities;
        // Assembly 1 is the program itself.
        for (DWORD index = 2; index <= context->ulAssemblyCount; ++index) {
            std::vector<char> buffer(4096);
            // An assembly that cannot be queried is skipped rather than failing the check, as is
            // one with no encoded identity.
            if (QueryActCtxW(0, m_context, &index, AssemblyDetailedInformationInActivationContext,
                             buffer.data(), buffer.size(), nullptr) == 0)
                continue;
            using Assembly = ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION;
            const auto* assembly = reinterpret_cast<const Assembly*>(buffer.data());
            if (assembly->lpAssemblyEncodedAssemblyIdentity)
                identities.push_back(assembly->lpAssemblyEncodedAssemblyIdentity);
        }
        return identities;
    }

private:
    HANDLE m_context;
};

// The version resource as Explorer's properties read it.
class VersionResource {
public:
    explicit VersionResource(const std::wstring& path)
    {
        DWORD ignored = 0;
        // GetFileVersionInfoSizeW returns 0 when the file has no version resource.
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        Require(size != 0, "no version resource");
        m_data.resize(size);
        Require(GetFileVersionInfoW(path.c_str(), 0, size, m_data.data()) != 0,
                "the version resource cannot be read");
    }

    VS_FIXEDFILEINFO Fixed() const
    {
        void* value = nullptr;
        UINT length = 0;
        // The root query "\\" returns the VS_FIXEDFILEINFO, and the length check makes sure a
        // whole structure is there before it is copied.
        Require(VerQueryValueW(m_data.data(), L"\\", &value, &length) != 0 &&
                    length >= sizeof(VS_FIXEDFILEINFO),
                "the version resource has no fixed part");
        return *static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // A text of the first language the resource names, or "" without it.
    std::wstring Text(const wchar_t* name) const
    {
        void* value = nullptr;
        UINT length = 0;
        Require(VerQueryValueW(m_data.data(), L"\\VarFileInfo\\Translation", &value, &length) != 0
                    && length >= 4,
                "the version resource names no language");
        // Translation holds pairs of WORDs (language, code page); length >= 4 guarantees at least
        // the first pair.
        const WORD* language = static_cast<const WORD*>(value);
        wchar_t key[64];
        // Builds a path such as "\StringFileInfo\040904b0\ProductName" for language 0x0409 and
        // code page 0x04b0.
        swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\%ls", language[0], language[1], name);
        if (!VerQueryValueW(m_data.data(), key, &value, &length) || length == 0)
            return L"";
        // The pointer leads into m_data, and the text is copied into the returned string.
        return static_cast<const wchar_t*>(value);
    }

private:
    std::vector<char> m_data;
};

// Windows Vista, 7, 8, 8.1 and 10/11.
const GUID kSupportedSystems[] = {
    {0xe2011457, 0x1546, 0x43c5, {0xa5, 0xfe, 0x00, 0x8d, 0xee, 0xe3, 0xd3, 0xf0}},
    {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},
    {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},
    {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},
    {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},
};

// Each check returns what it read, for the listing.
std::string CheckExecutionLevel(const std::wstring& path)
{
    const ManifestContext manifest(path);
    // The run level is checked first, so a program that is not asInvoker fails before its
    // supported systems are read.
    Require(manifest.RunLevel() == ACTCTX_RUN_LEVEL_AS_INVOKER, "not asInvoker");
    const std::vector<GUID> systems = manifest.SupportedSystems();
    // Every GUID in the table must appear. Extra systems in the manifest are allowed and are
    // counted in the reported total.
    for (const GUID& system : kSupportedSystems) {
        bool listed = false;
        for (const GUID& id : systems)
            listed = listed || IsEqualGUID(id, system);
        Require(listed, "a supported system is missing from the manifest");
    }
    return "asInvoker, " + std::to_string(systems.size()) + " supported systems";
}

std::string CheckDialogLook(const std::wstring& path)
{
    const ManifestContext manifest(path);
    const wchar_t* const settings = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
    // The value must be exactly "true"; values such as "True" or "true/pm" fail.
    Require(manifest.Setting(settings, L"dpiAware") == L"true", "not DPI aware");
    for (const std::wstring& identity : manifest.Dependencies())
        if (identity.rfind(L"Microsoft.Windows.Common-Controls,", 0) == 0 &&
            identity.find(L"version=\"6.") != std::wstring::npos)
            return "dpiAware true, " + Narrow(identity);
    // Reached only when no dependency matched.
    throw std::runtime_error("not the common controls 6");
}

std::string CheckVersion(const std::wstring& path, const std::wstring& file)
{
    const VersionResource version(path);
    const VS_FIXEDFILEINFO fixed = version.Fixed();
    const std::vector<WORD> n = VersionNumbers(kVersion);
    const DWORD high = MAKELONG(n[1], n[0]), low = MAKELONG(n[3], n[2]);
    // The file version and the product version must both equal the project's numbers.
    Require(fixed.dwFileVersionMS == high && fixed.dwFileVersionLS == low &&
                fixed.dwProductVersionMS == high && fixed.dwProductVersionLS == low,
            "the numbers are not the project's version");
    Require(fixed.dwFileType == VFT_APP, "not marked as a program");
    Require(version.Text(L"ProductName") == L"Trelk Dump", "the product is not Trelk Dump");
    Require(version.Text(L"ProductVersion") == kVersion && version.Text(L"FileVersion") == kVersion,
            "the version texts are not the project's version");
    // rfind at position 0 tests that the description starts with "Trelk Dump".
    Require(version.Text(L"FileDescription").rfind(L"Trelk Dump", 0) == 0,
            "no description of the program");
    // Compared exactly, case included, with the name the program is checked under.
    Require(version.Text(L"OriginalFilename") == file, "another original file name");
    return Narrow(version.Text(L"ProductName") + L" " + version.Text(L"ProductVersion") + L", \"" +
                  version.Text(L"FileDescription") + L"\"");
}

class Checks {
public:
    // Any std::exception thrown by the check, including from the library, counts as a failure
    // carrying its message.
    void Run(const std::string& name, const std::function<std::string()>& check)
    {
        try {
            const std::string found = check();
            ++m_passed;
            std::printf("passed: %s (%s)\n", name.c_str(), found.c_str());
        } catch (const std::exception& error) {
            ++m_failed;
            std::printf("FAILED: %s: %s\n", name.c_str(), error.what());
        }
        // Flushing after each check writes its line out before the next check runs, even if a
        // later check ends the process.
        std::fflush(stdout);
    }

    int Summary() const
    {
        std::printf("%d passed, %d failed\n", m_passed, m_failed);
        // Exit code 1 marks failed checks, and main uses 2 for a wrong command line.
        return m_failed == 0 ? 0 : 1;
    }

private:
    int m_passed = 0;
    int m_failed = 0;
};

void CheckProgram(Checks& checks, const std::wstring& programs, const std::wstring& file,
                  bool dialog)
{
    const std::wstring path = programs + L"\\" + file;
    const std::string name = Narrow(file);
    // A resource listing that cannot be made is printed but is not counted as a check.
    try {
        std::printf("resources: %s: %s\n", name.c_str(), ResourceFile(path).List().c_str());
    } catch (const std::exception& error) {
        std::printf("resources: %s: %s\n", name.c_str(), error.what());
    }
    checks.Run(name + " runs asInvoker on the supported systems",
               [&] { return CheckExecutionLevel(path); });
    // Only the dialog program, Trelk_Dump.exe, must be DPI aware and use the common controls 6.
    if (dialog)
        checks.Run(name + " is DPI aware with the common controls 6",
                   [&] { return CheckDialogLook(path); });
    checks.Run(name + " carries the project's version", [&] { return CheckVersion(path, file); });
}

}  // namespace

int main()
{
    int count = 0;
    // CommandLineToArgvW puts the program itself in position 0, so a count of 2 means exactly one
    // argument.
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 2) {
        std::fprintf(stderr, "usage: trelk_resource_check PROGRAMS\n");
        return 2;
    }
    const std::wstring programs = arguments[1];
    // The argument array is freed only after PROGRAMS has been copied into a std::wstring.
    LocalFree(arguments);

    Checks checks;
    // Each program's checks run even when an earlier one failed, and the summary counts all of
    // them.
    CheckProgram(checks, programs, L"Trelk_Dump.exe", true);
    CheckProgram(checks, programs, L"trelk_conv.exe", false);
    return checks.Summary();
}
