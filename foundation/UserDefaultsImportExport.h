// The plain key-value store as an XML property-list file for bug-report mails
// ("Export/exportFile.dtd"), and reading such a file back into the store.
#pragma once
#include <string>

namespace velmora {

class UserDefaultsImportExport {
public:
    static constexpr const char* kExportFileName = "exportFile.dtd";

    static std::string getExportFilePath();
    static std::string exportFromUserDefaults();
    // Creates the export folder when missing and writes the export file atomically; a failure
    // logs "Error exporting user defaults..." and leaves the previous file.
    static bool exportUserDefaultsToFile();
    // Replaces the store's entries with those of an export text; text that is not a
    // property-list dictionary changes nothing. Returns whether the store was replaced.
    static bool importToUserDefaults(const std::string& text);
    static bool importUserDefaultsFromFile();
};

}  // namespace velmora
