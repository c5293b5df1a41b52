// One sample of each Tarnel tool, for the buttons of the developer's page.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <filesystem>

namespace pelmix {

// Keeps its samples' data between calls. Text results leave through `reported`, which the
// developer's page connects to its output line.
class demo : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TarnelDemo)
    QML_UNCREATABLE("")
    Q_PROPERTY(QImage img MEMBER _img NOTIFY imgChanged)

public:
    /// The picture samples read `picture`.
    demo(std::string password, std::filesystem::path picture);

    Q_INVOKABLE void byteToolExample_splitByte();
    Q_INVOKABLE void byteToolExample_MergeTowToOne();
    Q_INVOKABLE void cryptoExmaple_Encrypt(const QString& str);
    Q_INVOKABLE void cryptoExmaple_Decrypt(const QString& str);
    Q_INVOKABLE void ImageToolsExample_Serialize();
    Q_INVOKABLE void ImageToolsExample_Deserialize();
    Q_INVOKABLE void convertBigNumbersTo_K_M();
    Q_INVOKABLE void CompressStringToByte_DecompressByteToString();

signals:
    void reported(const QString& line);
    // Raised after each unpacking, also when the picture is null.
    void imgChanged();

private:
    using Cipher = std::optional<std::string>(std::string_view input, std::string_view password);

    // Takes either text cipher and supplies the stored password.
    void ReportCipher(Cipher cipher, const QString& input);

    // While it is empty, the cipher samples report a hint and do not run.
    std::string _password;
    std::filesystem::path _picture;
    // Replaced by each merge with the joined chunks.
    std::string _bigByteArray;
    std::vector<std::string> _buf;
    // Emptied when the picture file cannot be read.
    std::string _serializedImage;
    QImage _img;
};

}  // namespace pelmix
