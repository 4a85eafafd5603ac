/*
 * Writes a project as an XML document of the version-6 format. writeXML() builds the whole tree in
 * memory, lets writeXMLRoot() fill the root element and passes the printed text to the file writer
 * only after that has succeeded, so an error while building leaves the target file untouched. The
 * parts of the project append their own elements to the root in the order in which they are
 * called.
 */
#include "model/MorProject.h"

#include <string>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/SafeFileWriter.h"
#include "base/XmlForms.h"

namespace MORVENA {

namespace {

/*! Namespace of the version-6 project format. */
const char * const PROJECT_NAMESPACE = "http://www.morvena.org/schemas/MorvenaProject/6";
/*! Namespace of the base library's element types ("ZBL:Parameter" ...):
    the format's namespace followed by "/ZBL". */
const std::string ZBL_NAMESPACE = std::string(PROJECT_NAMESPACE) + "/ZBL";
/*! The XML Schema instance namespace of the W3C. */
const char * const XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";

} // namespace


void MorProject::writeXML(const ZBL::Path & file) const {
    const char * const FUNC_ID = "[MorProject::writeXML]";

    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    // LinkEndChild() makes the parent the owner of the node, so doc frees the whole tree, also
    // when writeXMLRoot() throws. Nothing linked here may be deleted by hand.
    TiXmlElement * root = new TiXmlElement("MorvenaProject");
    doc.LinkEndChild(root);
    writeXMLRoot(root);

    TiXmlPrinter printer;
    doc.Accept(&printer);

    // the document appears complete or not at all
    ZBL::SafeFileWriter writer(file.str());
    // Evaluation stops at the first failure: an invalid path is not opened, and commit() is
    // reached only after a complete write.
    if (!file.isValid() || !writer.open() || !writer.write(printer.Str()) || !writer.commit())
        throw ZBL::Exception(ZBL::FormatString("Could not save file: %1.").arg(file), FUNC_ID);
}


void MorProject::writeXMLRoot(TiXmlElement * root) const {
    const char * const FUNC_ID = "[MorProject::writeXMLRoot]";

    root->SetAttribute("xmlns", PROJECT_NAMESPACE);
    root->SetAttribute("xmlns:xsi", XSI_NAMESPACE);
    root->SetAttribute("xmlns:ZBL", ZBL_NAMESPACE);
    // The value is a pair: the namespace, a blank and the schema file that describes it.
    root->SetAttribute("xsi:schemaLocation", std::string(PROJECT_NAMESPACE) + " MorvenaProject.xsd");
    root->SetAttribute("fileVersion", "6.2");

    try {
        // created and lastEdited are attributes of ProjectInfo, so they are written only together
        // with a comment.
        if (!comment.empty()) {
            TiXmlElement * info = new TiXmlElement("ProjectInfo");
            root->LinkEndChild(info);
            if (!created.empty())
                info->SetAttribute("created", created);
            if (!lastEdited.empty())
                info->SetAttribute("lastEdited", lastEdited);
            ZBL::appendXmlTextElement(info, "Comment", "", "", comment);
            ZBL::appendXmlSeparator(root);
        }
        init.writeXML(root);
        materials.writeXML(root);
        disc.writeXML(root);
        conditions.writeXML(root);
        outputs.writeXML(root);
        assignments.writeXML(root);
    }
    catch (ZBL::Exception & ex) {
        // This handler has to stand before the one for std::exception, which would catch a
        // ZBL::Exception as well and lose it as the cause passed on below.
        const ZBL::FormatString reason = ZBL::FormatString("Error while writing project file. Reason : %1").arg(ex.what());
        ZBL::message(reason, ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception(ex, reason, FUNC_ID);
    }
    catch (std::exception & ex) {
        const ZBL::FormatString reason = ZBL::FormatString("Error while writing project file. Reason : %1").arg(ex.what());
        ZBL::message(reason, ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception(reason, FUNC_ID);
    }
}

} // namespace MORVENA
