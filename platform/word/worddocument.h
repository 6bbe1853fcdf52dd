// A word-processor document (.docx, or a .dotx template) read into memory and filled the way the
// documents of the records are: legacy form fields (text inputs inside a bookmark of the same name,
// check boxes) and the cells of the document's tables. Every change keeps the grid spans and
// vertical merges of a table consistent, so the result opens in any office suite.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

// A package that cannot be read or written, a table or cell that does not exist, a value that
// does not fit its field; the message names what failed.
class WordError : public std::runtime_error {
public:
    explicit WordError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A value longer than the maximum length of its text form field.
class WordValueTooLong : public WordError {
public:
    WordValueTooLong(const QString& field, int maxLength);
    QString field;
    int maxLength;
};

class WordDocument;

// Table n of a document (1-based, in document order); cells are addressed by row and by the
// position of the cell within its row (1-based), as the rows stand after earlier changes.
class WordTable {
public:
    enum class TAlignment { Left, Center };

    int RowCount() const;
    int CellCount(int row) const;
    QString CellText(int row, int column) const;

    // Appends the text to the cell, in the character format of the cell's end; line breaks stay breaks.
    void InsertText(int row, int column, const QString& text);
    void SetFontSize(int row, int column, double points);
    void SetBold(int row, int column, bool bold);
    void SetAlignment(int row, int column, TAlignment alignment);
    void SetBottomBorderNone(int row, int column);
    // Minimum height of the row of the cell.
    void SetRowHeight(int row, double centimetres);
    // Merges the rectangle from the first cell to the second (same row, or same column position
    // one below the other); the texts join in the first cell.
    void Merge(int row, int column, int toRow, int toColumn);
    // Splits the cell into two rows: a cell spanning rows gives up its lowest part, any other cell
    // gets a row of its own below, the rest of its row spanning both.
    void SplitIntoRows(int row, int column);
    // Inserts an empty row below the rows the cell spans, laid out like the table's row `prototype`
    // as that row stood when the document was opened.
    void InsertRowBelow(int row, int column, int prototype);
    // Appends copies of the last row, emptied, until the table has `rows` rows.
    void EnsureRows(int rows);

private:
    friend class WordDocument;
    WordTable(WordDocument& document, int index) : m_document(document), m_index(index) {}
    WordDocument& m_document;
    int m_index;
};

class WordDocument {
public:
    enum class TFieldKind { Text, CheckBox, Other };
    struct TFormField {
        QString name;
        TFieldKind kind = TFieldKind::Other;
        int maxLength = 0;  // 0: unlimited
    };

    // Reads the package; WordError when it is missing, damaged or holds no document.
    explicit WordDocument(const QString& fileName);
    ~WordDocument();
    WordDocument(const WordDocument&) = delete;
    WordDocument& operator=(const WordDocument&) = delete;

    bool HasBookmark(const QString& name) const;
    // The form fields in document order.
    std::vector<TFormField> FormFields() const;
    QString FormFieldResult(const QString& name) const;
    std::optional<bool> CheckBoxValue(const QString& name) const;
    // Sets the result of the text form field; false when the document has none of that name.
    // A value longer than the field's maximum length is refused with WordError.
    bool SetFormField(const QString& name, const QString& value);
    // Ticks or clears the check box; false when the document has none of that name.
    bool SetCheckBox(const QString& name, bool checked);

    int TableCount() const;
    WordTable Table(int n);

    // The package with the filled document, as a document (never a template).
    QByteArray Save() const;
    // Writes the package under a name not taken yet in the folder: `baseName` + ".docx", else
    // `baseName` + " (2).docx" and so on. The file appears whole or not at all; no existing file
    // is replaced. Returns the path; WordError when the folder cannot take it.
    QString SaveAsNew(const QString& folder, const QString& baseName) const;

private:
    friend class WordTable;
    struct TData;
    std::unique_ptr<TData> d;
};

}  // namespace platform
