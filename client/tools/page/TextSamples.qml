// Translation and Tarnel's tools for texts and bytes.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Section {
    id: section

    required property DeveloperPage presenter
    readonly property TarnelDemo tarnel: presenter.tarnel

    objectName: "textSamples"
    title: "متن و داده"

    TextField { id: sample; objectName: "sample"; width: parent.width; text: "your text" }
    Flow {
        width: parent.width
        spacing: 6

        MethodButton { text: "ترجمه"; target: section.presenter; methods: ["Translate"]; methodArguments: [sample.text] }
        MethodButton { text: "رمزگذاری"; target: section.tarnel; methods: ["cryptoExmaple_Encrypt"]; methodArguments: [sample.text] }
        MethodButton { text: "رمزگشایی"; target: section.tarnel; methods: ["cryptoExmaple_Decrypt"]; methodArguments: [sample.text] }
        MethodButton { text: "فشرده‌سازی"; target: section.tarnel; methods: ["CompressStringToByte_DecompressByteToString"] }
        MethodButton { text: "عدد کوتاه"; target: section.tarnel; methods: ["convertBigNumbersTo_K_M"] }
        MethodButton { text: "تکه کردن بایت‌ها"; target: section.tarnel; methods: ["byteToolExample_splitByte"] }
        MethodButton { text: "چسباندن تکه‌ها"; target: section.tarnel; methods: ["byteToolExample_MergeTowToOne"] }
    }
}
