/*
 * Shows and edits a material's identification data. fill() loads the content from the model into
 * the widgets and then takes a snapshot of what they hold. Later edits read all widgets again
 * through readContent() and report code 3 when the result differs from that snapshot; apply()
 * hands the same reading to the model. The display name takes another path: each change of its
 * text goes to the model at once and may be reported with code 2.
 */
#include "gui/materials/Tfrm_materialEditIdentInfo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "materials/MaterialCategory.h"

namespace MORVENA {

Tfrm_materialEditIdentInfo::Tfrm_materialEditIdentInfo(MaterialEditModel & model,
                                                       const std::function<int(int)> & changeCallback,
                                                       QWidget * parent) :
    Tfrm_materialEditFrameBase(model, changeCallback, true, parent)
{
    setObjectName("frm_materialEditIdentInfo");
    setCaption("Material Identification");
    QFormLayout * form = new QFormLayout;
    auto edit = [this](const char * name) {
        QLineEdit * e = new QLineEdit(grp_main);
        e->setObjectName(name);
        return e;
    };
    edt_nameOrg = edit("edt_nameOrg");
    edt_nameEnglish = edit("edt_nameEnglish");
    edt_nameGerman = edit("edt_nameGerman");
    edt_producer = edit("edt_producer");
    edt_productId = edit("edt_productId");
    edt_laboratory = edit("edt_laboratory");
    QComboBox * boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QComboBox(grp_main);
        boxes[i]->setObjectName(QString("cbb_Category%1").arg(i + 1));
        boxes[i]->addItem("");
        // Row 0 is the empty choice and the loop starts at id 1, so the row index equals the
        // category id, and fill() and readContent() need no conversion. With a count of 5 the box
        // has rows 0 to 4, and row 3 is category 3. Sorting or filtering the rows would break
        // this.
        for (unsigned int id = 1; id < MM::MaterialCategory::categoryCount(); ++id)
            boxes[i]->addItem(QString::fromStdString(MM::MaterialCategory::categoryName(static_cast<int>(id), "en")));
        boxes[i]->setCurrentIndex(0);
    }
    cbb_Category1 = boxes[0];
    cbb_Category2 = boxes[1];
    cbb_Category3 = boxes[2];
    mmo_comments = new QPlainTextEdit(grp_main);
    mmo_comments->setObjectName("mmo_comments");
    form->addRow("Name (assignment)", edt_nameOrg);
    form->addRow("Name (org. eng.)", edt_nameEnglish);
    form->addRow("Name (org. ger.)", edt_nameGerman);
    form->addRow("Category 1", cbb_Category1);
    form->addRow("Category 2", cbb_Category2);
    form->addRow("Category 3", cbb_Category3);
    form->addRow("Producer", edt_producer);
    form->addRow("ProductId", edt_productId);
    form->addRow("Laboratory", edt_laboratory);
    form->addRow("Comments", mmo_comments);
    m_body->addLayout(form);
    // textChanged fires at each key, so the model follows the typing. Code 2 is sent when
    // takeDisplayName() returns true.
    connect(edt_nameOrg, &QLineEdit::textChanged, this, [this]() {
        if (!reacting())
            return;
        if (m_model.takeDisplayName(edt_nameOrg->text().toStdString()))
            notifyChange(2);
    });
    for (QLineEdit * e : {edt_nameEnglish, edt_nameGerman, edt_producer, edt_productId, edt_laboratory})
        connect(e, &QLineEdit::textChanged, this, [this]() { contentChanged(); });
    connect(mmo_comments, &QPlainTextEdit::textChanged, this, [this]() { contentChanged(); });
    for (QComboBox * b : boxes)
        connect(b, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() { categoryChanged(); });
}

void Tfrm_materialEditIdentInfo::enableCategories() {
    // The categories are filled from the first on: 2 needs 1, and 3 needs both. With rows 4, 0 and
    // 7, box 3 is disabled because box 2 is empty. Only the enabled state changes; the selected
    // rows stay.
    cbb_Category2->setEnabled(cbb_Category1->currentIndex() > 0);
    cbb_Category3->setEnabled(cbb_Category1->currentIndex() > 0 && cbb_Category2->currentIndex() > 0);
}

void Tfrm_materialEditIdentInfo::fill() {
    PageFillGuard guard(*this);
    const MaterialEditModel::IdentContent c = m_model.identContent();
    edt_nameOrg->setText(QString::fromStdString(c.nameAssignment));
    edt_nameEnglish->setText(QString::fromStdString(c.nameEnglish));
    edt_nameGerman->setText(QString::fromStdString(c.nameGerman));
    edt_producer->setText(QString::fromStdString(c.producer));
    edt_productId->setText(QString::fromStdString(c.productId));
    edt_laboratory->setText(QString::fromStdString(c.laboratory));
    mmo_comments->setPlainText(QString::fromStdString(c.comments));
    cbb_Category1->setCurrentIndex(c.category1);
    cbb_Category2->setCurrentIndex(c.category2);
    cbb_Category3->setCurrentIndex(c.category3);
    // Needed here because categoryChanged() returns early while the page is being filled.
    enableCategories();
    // Has to come last, and is read back from the widgets instead of copied from c, since a widget
    // may alter what it is given. QPlainTextEdit returns "a\r\nb" as "a\nb", for example, which
    // would otherwise count as an edit.
    m_snapshot = readContent();
}

// The counterpart of fill(): a new field must be added to both, and its widget connected in the
// constructor, or its edits go unnoticed.
MaterialEditModel::IdentContent Tfrm_materialEditIdentInfo::readContent() const {
    MaterialEditModel::IdentContent c;
    c.nameAssignment = edt_nameOrg->text().toStdString();
    c.nameEnglish = edt_nameEnglish->text().toStdString();
    c.nameGerman = edt_nameGerman->text().toStdString();
    c.producer = edt_producer->text().toStdString();
    c.productId = edt_productId->text().toStdString();
    c.laboratory = edt_laboratory->text().toStdString();
    c.comments = mmo_comments->toPlainText().toStdString();
    c.category1 = cbb_Category1->currentIndex();
    c.category2 = cbb_Category2->currentIndex();
    c.category3 = cbb_Category3->currentIndex();
    return c;
}

void Tfrm_materialEditIdentInfo::contentChanged() {
    if (!reacting())
        return;
    // The snapshot is not renewed here, so each further edit reports again while the content
    // differs. An edit that restores the filled content sends nothing.
    if (readContent().differs(m_snapshot))
        notifyChange(3);
}

void Tfrm_materialEditIdentInfo::categoryChanged() {
    if (!reacting())
        return;
    enableCategories();
    contentChanged();
}

bool Tfrm_materialEditIdentInfo::apply() {
    return m_model.applyIdent(readContent());
}

} // namespace MORVENA
