// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/system_font_folders.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Gathers the dir elements of a conf.d folder's files into one string of XML. The file names are
// listed and sorted first, each file is then read into memory and kept only if its bytes hold the
// start of a dir tag, and only the kept texts are parsed. A folder or file that cannot be opened
// adds nothing, so an empty result is a normal one.
struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

// The files that fontconfig reads from a conf.d folder, in the order it reads them.
std::vector<std::string> ConfigurationFiles(const std::string& confDFolder)
{
    std::vector<std::string> names;
    const std::unique_ptr<DIR, CloseFolder> entries(opendir(confDFolder.c_str()));
    if (!entries)
        return names;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string_view name = entry->d_name;
        if (name.front() >= '0' && name.front() <= '9' && name.size() > 5 &&
            name.ends_with(".conf"))
            names.emplace_back(name);
    }
    // readdir gives the names in no set order. Compared as text, 10-a.conf comes before 9-b.conf.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileText(const std::string& path)
{
    std::string text;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return text;
    char block[16384];
    for (ssize_t got; (got = read(file, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(got));
    close(file);
    return text;
}

} // namespace

std::string SystemFontFolderElements(const std::string& confDFolder)
{
    // Most of these files hold rules alone, and are not worth parsing; where none names a
    // folder, as on most systems, Qt's XML code is not even paged in.
    std::vector<std::string> namingFolders;
    for (const std::string& name : ConfigurationFiles(confDFolder)) {
        std::string text = FileText(confDFolder + '/' + name);
        // A cheap test that may let too much through, such as a tag inside an XML comment; the
        // parser below decides.
        if (memmem(text.data(), text.size(), "<dir", 4))
            namingFolders.push_back(std::move(text));
    }
    if (namingFolders.empty())
        return {};
    const QDir folder(QString::fromStdString(confDFolder));
    QString elements;
    QXmlStreamWriter writer(&elements);
    for (const std::string& text : namingFolders) {
        QXmlStreamReader reader(QByteArray::fromStdString(text));
        // The <dir> elements of the <fontconfig> element, not elements of that name in others.
        int depth = 0;
        while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
            if (reader.isEndElement())
                --depth;
            if (!reader.isStartElement())
                continue;
            // The root element is at depth 1 and its own dir at 2; a dir nested in another element
            // is at 3 and passed over.
            if (++depth != 2 || reader.name() != QLatin1String("dir"))
                continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString prefix = attributes.value(QLatin1String("prefix")).toString();
            const QString salt = attributes.value(QLatin1String("salt")).toString();
            QString path = reader.readElementText();
            // readElementText has consumed the end tag, so the check above never sees it. Left
            // uncounted, the next dir would come out at depth 3 and be skipped.
            --depth;
            // A child element inside dir is an error too. It ends this file only, and elements
            // already written stay.
            if (reader.hasError())
                break;
            writer.writeStartElement(QStringLiteral("dir"));
            // In /etc/fonts/conf.d, a relative "extra" becomes /etc/fonts/conf.d/extra, written
            // without its prefix.
            if (prefix == QLatin1String("relative"))
                path = folder.absoluteFilePath(path);
            else if (!prefix.isEmpty())
                writer.writeAttribute(QStringLiteral("prefix"), prefix);
            if (!salt.isEmpty())
                writer.writeAttribute(QStringLiteral("salt"), salt);
            writer.writeCharacters(path);
            writer.writeEndElement();
        }
    }
    return elements.toStdString();
}
