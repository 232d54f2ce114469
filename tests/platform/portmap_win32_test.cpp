/*
 * Checks the Windows CPortMap and CPortDoctor. On Windows, port number n maps straight to the name
 * COMn, unless the user store overrides it. detectedPorts() reads the names from the registry's
 * serial device map and sorts them by number. The doctor reports an unknown name as missing and an
 * access-denied error as busy.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "multilang/translate.h"
#include "platform/portdoctor.h"
#include "platform/portmap.h"
#include "support/scopedenv.h"

namespace {

class WindowsPorts : public ::testing::Test {
  protected:
    CTempDir dir;
    CUserStore store{dir.path() / "ORVEN.conf"};
};

TEST_F(WindowsPorts, numberNIsComNAlsoAboveNineUnlessTheUserSettingOverridesIt) {
    const CPortMap map(store);
    // Zero has no port name, while numbers above nine keep the plain COMn form.
    EXPECT_EQ(map.devicePath(0), "");
    EXPECT_EQ(map.devicePath(1), "COM1");
    EXPECT_EQ(map.devicePath(12), "COM12");
    ASSERT_TRUE(store.set(CPortMap::overrideKey(3), "COM17"));
    // The override is read when a map is built, so a new map is constructed after the store
    // changes.
    EXPECT_EQ(CPortMap(store).devicePath(3), "COM17");
}

// The ports come from the registry's device map, in number order (COM2 before COM10).
TEST_F(WindowsPorts, detectedPortsAreTheDeviceMapsInNumberOrder) {
    HKEY key = nullptr;
    // Creating the key needs write access to HKEY_LOCAL_MACHINE, so without those rights the test
    // is skipped rather than failed.
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                          REG_OPTION_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        GTEST_SKIP() << "the device map cannot be written here";
    }
    // The entries use high numbers, COM102 and COM110, and are written with the larger number
    // first, so their order in the result must come from sorting.
    const std::pair<const wchar_t*, const wchar_t*> entries[] = {
        {L"\\Device\\OrvenTest10", L"COM110"}, {L"\\Device\\OrvenTest2", L"COM102"}};
    for (const auto& [name, port] : entries) {
        ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(port),
                         static_cast<DWORD>((wcslen(port) + 1) * sizeof(wchar_t)));
    }
    // Detection runs before the values are deleted. The deletion comes before any assertion, so a
    // failing check leaves nothing behind in the registry.
    const auto ports = CPortMap(store).detectedPorts();
    for (const auto& [name, port] : entries) {
        ::RegDeleteValueW(key, name);
    }
    ::RegCloseKey(key);
    const auto first = std::find(ports.begin(), ports.end(), "COM102");
    const auto second = std::find(ports.begin(), ports.end(), "COM110");
    ASSERT_NE(first, ports.end());
    ASSERT_NE(second, ports.end());
    EXPECT_LT(first, second);
    // substr(3) drops the COM prefix, so the whole list must be in numeric order; for example COM2
    // must come before COM10, which a plain text comparison would reverse.
    EXPECT_TRUE(std::is_sorted(ports.begin(), ports.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.substr(3)) < std::stoi(b.substr(3));
    }));
}

TEST_F(WindowsPorts, doctorTellsAMissingPortAndOneInUseByAnotherProgram) {
    setCurrentLanguage(LANG_EN);
    const CPortDoctor doctor;
    // COM231 is assumed not to exist on the test machine.
    const portDiagnosis_t missing = doctor.examine("COM231");
    EXPECT_EQ(missing.cause, portCause_t::missing);
    EXPECT_NE(doctor.advice(missing).find("There is no such device"), std::string::npos);

    // On Windows, an access-denied error means another program has the port open, so it maps to
    // busy, not to permission as EACCES does on POSIX.
    const portDiagnosis_t busy = doctor.classify("COM4", ERROR_ACCESS_DENIED);
    EXPECT_EQ(busy.cause, portCause_t::busy);
    EXPECT_EQ(CPortDoctor::causeName(busy.cause), std::string("busy"));
    EXPECT_NE(doctor.advice(busy).find("in use by another program"), std::string::npos);
    EXPECT_EQ(CPortDoctor::causeName(portCause_t::noDriver), std::string("no-driver"));
}

}  // namespace
