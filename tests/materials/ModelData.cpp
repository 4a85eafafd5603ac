/*
 * Tests the model parameter blocks attached to material functions, from the text forms they are
 * read from to the binary form, and the raw storage of measured data. One-line models are first
 * converted to block text, which a ModelDataContainer then reads; a function section cuts its
 * [MODEL] blocks out of the surrounding text and files them in modelData under a key. Most readers
 * exist for one text and for a list of lines, and the two forms differ in what they accept and in
 * how they quote errors. Error chains are compared from the cause outwards.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/Exception.h"

#include "materials/MeasuredData.h"
#include "materials/ModelBlockText.h"
#include "materials/ModelDataContainer.h"
#include "materials/MoistureStorage.h"

#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

using MM::ModelDataContainer;

// --- the one-line model forms -----------------------------------------------

TEST(ModelBlockText, gaussLine) {
    // The line holds the modality and then one triple per mode in the order Wi, Ri, Si. The
    // converter regroups them by parameter, so 0.5 -6 1.2 and 0.5 -4 0.8 give Si = 1.2, 0.8 with a
    // tab between the values.
    EXPECT_EQ("TYPE = GAUSS\n"
              "GAUSS_MODALITY           = 2\n"
              "GAUSS_Si                 = 1.2\t0.8\n"
              "GAUSS_Wi                 = 0.5\t0.5\n"
              "GAUSS_Ri                 = -6\t-4\n",
              MM::gaussModelText("2 0.5 -6 1.2 0.5 -4 0.8"));
    // Numbers are written with six significant digits, which turns 1.23456789 into 1.23457.
    EXPECT_EQ("TYPE = GAUSS\n"
              "GAUSS_MODALITY           = 1\n"
              "GAUSS_Si                 = 1.23457\n"
              "GAUSS_Wi                 = 1\n"
              "GAUSS_Ri                 = 2e-06\n",
              MM::gaussModelText("1 1 2e-6 1.23456789 7"));  // an incomplete second triple is dropped
    // Three modes announced but one triple given, a modality that is not whole, a leading word and
    // an empty line. The converter does not throw but returns an empty text, which callers have to
    // expect.
    const char * invalid[] = {"3 0.5 -6 1.2", "2.5 0.5 -6 1.2 0.5 -4 0.8", "x 2 0.5 -6 1.2 0.5 -4 0.8", ""};
    for (const char * line : invalid)
        EXPECT_EQ("", MM::gaussModelText(line)) << line;
}

TEST(ModelBlockText, serialParallelLine) {
    // Five parameters are followed by the number of value pairs. With 0 pairs the two lines for
    // ThetaL and Kl are left out altogether.
    EXPECT_EQ("TYPE = SERIAL_PARALLEL\n"
              "SP_KScale           = 1.5\n"
              "SP_SP               = 0.3\n"
              "SP_UNSAT         = 1\n"
              "SP_UseAdsorption    = 0\n"
              "SP_pCmax            = 7\n",
              MM::serialParallelModelText("1.5 0.3 1 0 7 0"));
    // The pairs alternate in the input, 0.1 1e-9 and then 0.2 1e-8, and are split into one line
    // per quantity.
    EXPECT_EQ("TYPE = SERIAL_PARALLEL\n"
              "SP_KScale           = 1\n"
              "SP_SP               = 2\n"
              "SP_UNSAT         = 0\n"
              "SP_UseAdsorption    = 1\n"
              "SP_pCmax            = 8\n"
              "SP_ThetaLAdditional    = 0.1\t0.2\n"
              "SP_Kl                  = 1e-09\t1e-08\n",
              MM::serialParallelModelText("1 2 0 1 8 2 0.1 1e-9 0.2 1e-8"));
    // A switch that is neither 0 nor 1, three pairs announced but two given, a line that ends too
    // early, and the largest 32-bit count with a single value behind it. Such a count must be
    // refused as well.
    const char * invalid[] = {"1 2 2 0 8 0", "1 2 0 1 8 3 0.1 1e-9 0.2 1e-8", "1 2 0 1", "1 2 0 1 8 4294967295 1"};
    for (const char * line : invalid)
        EXPECT_EQ("", MM::serialParallelModelText(line)) << line;
}

// --- a single model block ---------------------------------------------------

TEST(ModelDataContainer, writtenBlockReadsBackInListForm) {
    // The two lines after FUNCTION are the x values and the y values, so x = 2 belongs to 7.5.
    ModelDataContainer block;
    block.read("TYPE = X\nA = 1 2 3\nB = text\nFUNCTION = f\n0 1 2\n5 6 7.5\n");
    EXPECT_EQ("X", block.type);
    EXPECT_EQ("1 2 3", block.parameter("A"));
    EXPECT_EQ("", block.parameter("missing"));
    ASSERT_EQ(1u, block.functions.count("f"));
    EXPECT_DOUBLE_EQ(7.5, block.functions["f"].value(2));

    std::ostringstream out;
    block.write(out, 2);
    std::string text = out.str();
    EXPECT_EQ(0u, text.find("  [MODEL]\n    TYPE                     = X\n    A                        = 1 2 3\n"));
    EXPECT_NE(std::string::npos, text.find("    FUNCTION =              f\n        0  "));

    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ModelDataContainer back;
    // The list form accepts the [MODEL] header that write puts first; the text form refuses it, as
    // the error cases below show.
    back.read(lines);
    EXPECT_EQ(block.type, back.type);
    EXPECT_EQ(block.parameters, back.parameters);
    ASSERT_EQ(1u, back.functions.count("f"));
    EXPECT_EQ(block.functions["f"].y(), back.functions["f"].y());
}

// A block counts as empty if it has a type but no content, or content but no type. Writing such a
// block leaves no trace in the stream, not even the header.
TEST(ModelDataContainer, emptyBlocksAreNotWritten) {
    ModelDataContainer typeOnly;
    typeOnly.type = "X";
    EXPECT_TRUE(typeOnly.empty());
    ModelDataContainer noType;
    noType.parameters["A"] = "1";
    EXPECT_TRUE(noType.empty());
    std::ostringstream out;
    typeOnly.write(out, 0);
    noType.write(out, 0);
    EXPECT_EQ("", out.str());
}

TEST(ModelDataContainer, readErrors) {
    struct Case { std::string text; std::vector<std::string> chain; };
    // A single newline at the end is fine, but an empty line after it counts as a line without
    // keyword. In the last case the y row is missing, so two x values face none.
    const Case cases[] = {
        {"TYPE = X\nA = 1\n\n", {"Expected keyword, got ''!", "Error reading model data!"}},
        {"TYPE =\n", {"Missing value for keyword 'TYPE'!", "Error reading model data!"}},
        {"[MODEL]\nTYPE = X", {"Expected keyword, got '[MODEL]'!", "Error reading model data!"}},
        {"FUNCTION = f\n1 2\n", {"Number of x [2] and y [0] values differs!", "Error reading data for function 'f'.", "Error reading model data!"}},
    };
    for (const Case & c : cases) {
        ModelDataContainer block;
        try {
            block.read(c.text);
            FAIL() << c.text;
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(c.chain, chain(ex)) << c.text;
            EXPECT_STREQ("[ModelDataContainer::read]", ex.location());
        }
    }
    ModelDataContainer block;
    try {
        // In the list form the missing y line is noticed without the text about differing sizes,
        // so the chain is one entry shorter.
        block.read(std::vector<std::string>{"TYPE = X", "FUNCTION = f", "1 2"});
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ((std::vector<std::string>{"Error reading data for function 'f'.", "Error reading model data!"}),
                  chain(ex));
    }
    // what was read before the failing line stays
    EXPECT_EQ("X", block.type);
}

TEST(ModelDataContainer, duplicatesOverwriteWithProgressMessage) {
    MessageCapture messages;
    ModelDataContainer block;
    // A line that contains [MODEL] anywhere is skipped in the list form. The second table for f
    // maps 1 to 3 where the first gave 1, so the value shows which of them was kept.
    block.read(std::vector<std::string>{"[MODEL]", "x [MODEL] y", "TYPE = X", "A = 1", "A = 2",
                                        "FUNCTION = f", "0 1", "0 1", "FUNCTION = f", "0 1", "2 3"});
    EXPECT_EQ("2", block.parameter("A"));
    EXPECT_DOUBLE_EQ(3, block.functions["f"].value(1));
    const MessageCapture::Entry * e = messages.find(
        "Duplicate definition of parameter 'A' within model data block. Overwriting previous definition.\n");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(ZBL::MSG_PROGRESS, e->type);
    EXPECT_EQ(2, e->level);
    EXPECT_EQ(1, messages.count("Duplicate definition of function 'f' within model data block. "
                                "Overwriting previous definition.\n"));
}

// --- model blocks of a function section ---------------------------------------

TEST(MaterialFunctionBase, extractModelDataTextForm) {
    MM::MoistureStorage s;
    // The text in front of the first block is returned without the newline and the indentation
    // before the header. A text without blocks comes back unchanged, including its last newline.
    EXPECT_EQ("KEY = 1", s.extractModelData("KEY = 1\n  [MODEL]\n  TYPE = X\n  P = 2\n"));
    ASSERT_EQ(1u, s.modelData.size());
    EXPECT_EQ("2", s.modelData["X"].parameter("P"));

    MM::MoistureStorage t;
    const std::string noBlocks = "A = 1\nB = 2\n";
    EXPECT_EQ(noBlocks, t.extractModelData(noBlocks));
    EXPECT_TRUE(t.modelData.empty());
    EXPECT_EQ("", t.extractModelData("[MODEL]\nTYPE = GAUSS\nGAUSS_Wi = 1\n"));
    EXPECT_EQ(1u, t.modelData.count("GAUSS"));

    // a FUNCTION line after the last block belongs to the block
    MM::MoistureStorage u;
    u.extractModelData("[MODEL] ; comment\nTYPE = X\nFUNCTION = f\n0 1\n2 3\n");
    EXPECT_EQ(1u, u.modelData["X"].functions.count("f"));

    MM::MoistureStorage v;
    try {
        // After the header only a comment may follow, as in the case above; any other text on that
        // line is an error.
        v.extractModelData("A = 1\n[MODEL] extra\nTYPE = X\n");
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(std::vector<std::string>{"Expected keyword/section title!"}, chain(ex));
    }
}

TEST(MaterialFunctionBase, extractModelDataErrorsAndDuplicates) {
    MessageCapture messages;
    MM::MoistureStorage s;
    try {
        // Blocks are numbered from 1 in the error text, and the quoted block leaves out its
        // header. The first block was stored before the second failed, so an exception does not
        // leave modelData untouched.
        s.extractModelData("[MODEL]\nTYPE = X\nP = 1\n[MODEL]\nP = 2\n");
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ((std::vector<std::string>{"Missing TYPE keyword in model data block:\nP = 2\n",
                                            "Error reading model parameter #2."}), chain(ex));
        EXPECT_STREQ("[MaterialFunctionBase::extractModelData]", ex.location());
    }
    EXPECT_EQ(1u, s.modelData.count("X"));

    MM::MoistureStorage t;
    t.extractModelData("[MODEL]\nTYPE = X\nP = 1\n[MODEL]\nTYPE = X\nP = 2\n");
    EXPECT_EQ("2", t.modelData["X"].parameter("P"));
    EXPECT_EQ(1, messages.count("Duplicate model parametrization block with type 'X' found. "
                                "Overwriting first parameter block.\n"));
}

TEST(MaterialFunctionBase, extractModelDataListForm) {
    MM::MoistureStorage s;
    // The first three lines stand before the first header and are handed back; each further
    // header, indented or not, ends the block before it.
    std::vector<std::string> rest = s.extractModelData(std::vector<std::string>{
        "FUNCTION = Theta_l(pC)_de", "0 7", "0.3 0", "[MODEL]", "TYPE = GAUSS", "GAUSS_Wi = 1",
        "  [MODEL]", "TYPE = SERIAL_PARALLEL", "SP_SP = 2"});
    EXPECT_EQ(3u, rest.size());
    ASSERT_EQ(2u, s.modelData.size());
    // SP_SP belongs to the second block and must not leak into the first.
    EXPECT_EQ("", s.modelData["GAUSS"].parameter("SP_SP"));
    EXPECT_EQ("2", s.modelData["SERIAL_PARALLEL"].parameter("SP_SP"));

    MM::MoistureStorage t;
    EXPECT_TRUE(t.extractModelData(std::vector<std::string>{"[MODEL]", "TYPE = A", "X = 1"}).empty());
    EXPECT_EQ(1u, t.modelData.count("A"));
    try {
        // Unlike the text form, the list form quotes the block with its header and joins the lines
        // without a separator.
        t.extractModelData(std::vector<std::string>{"[MODEL]", "X = 1", "Y = 2"});
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ("Missing TYPE keyword in model data block:\n[MODEL]X = 1Y = 2", chain(ex).front());
    }
}

TEST(MaterialFunctionBase, oneLineModels) {
    MessageCapture messages;
    MM::MoistureStorage s;
    s.readModelsASCII("2 0.5 -6 1.2 0.5 -4 0.8", "GAUSS");
    EXPECT_EQ("GAUSS", s.modelData["GAUSS"].type);
    EXPECT_EQ("1.2\t0.8", s.modelData["GAUSS"].parameter("GAUSS_Si"));

    // The block is filed under the full identifier, while its type is that of the model. Key and
    // type therefore need not agree, as they do for GAUSS.
    s.readModelsASCII("1 2 0 1 8 0", "MY_SP_MODEL_1");
    EXPECT_EQ("SERIAL_PARALLEL", s.modelData["MY_SP_MODEL_1"].type);

    // a second definition replaces the first, with a warning that always shows
    s.readModelsASCII("3 0.5", "GAUSS");
    EXPECT_TRUE(s.modelData["GAUSS"].type.empty());
    const MessageCapture::Entry * e = messages.find("Multiple definitions of model identifier 'GAUSS'!");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(-1, e->level);

    // The numbers would be valid for GAUSS, one mode with one triple, so the empty block is due to
    // the identifier: its case matters.
    s.readModelsASCII("1 1 1 1", "gauss");
    EXPECT_TRUE(s.modelData["gauss"].empty());

    // The stream form must take exactly one line and leave the next for whoever reads on.
    std::istringstream in("1 0.5 -6 1.2\nnext line\n");
    s.readModelsASCII(in, "GAUSS");
    EXPECT_EQ("GAUSS", s.modelData["GAUSS"].type);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ("next line", rest);

    // a modality of 0 gives keys without values, which the block refuses
    EXPECT_THROW(s.readModelsASCII("0", "GAUSS"), ZBL::Exception);
}

namespace {

// A count of the width of the size type, in the machine's byte order.
std::string sizeBytes(std::size_t n) {
    // The length is passed explicitly because the bytes contain zeros, which would otherwise end
    // the string.
    return std::string(reinterpret_cast<const char *>(&n), sizeof(n));
}

std::string le32Bytes(std::uint32_t n) {
    return std::string(reinterpret_cast<const char *>(&n), sizeof(n));
}

} // namespace

TEST(MaterialFunctionBase, binaryFormKeepsKeys) {
    MM::MoistureStorage s;
    s.extractModelData("[MODEL]\nTYPE = A\nP = 1\n[MODEL]\nTYPE = SP\nP = 2\n");
    std::stringstream bin;
    s.writeBinary(bin);

    // the tables, then the block count as wide as the size type, then per
    // block in key order a 4-byte key length and the key (the blocks hold
    // nothing in this form)
    const std::string blocks = sizeBytes(2) + le32Bytes(1) + "A" + le32Bytes(2) + "SP";
    const std::string data = bin.str();
    ASSERT_GE(data.size(), blocks.size());
    // Whatever precedes the blocks is taken over as it is and serves below as a valid beginning
    // for the streams put together by hand, so the test need not know the layout of the tables.
    const std::string tables = data.substr(0, data.size() - blocks.size());
    EXPECT_EQ(blocks, data.substr(tables.size()));

    MM::MoistureStorage back;
    back.readBinary(bin);
    ASSERT_EQ(2u, back.modelData.size());
    EXPECT_EQ(1u, back.modelData.count("A"));
    EXPECT_TRUE(back.modelData["SP"].parameters.empty());
    // The reader has to stop right behind the last key. Had it tried to read further, the
    // end-of-file state would make tellg return -1.
    EXPECT_EQ(bin.tellg(), static_cast<std::streamoff>(data.size()));

    auto readFrom = [](const std::string & bytes) {
        std::istringstream in(bytes);
        MM::MoistureStorage m;
        m.readBinary(in);
        return m;
    };
    // a fixture written by hand in that layout, followed by more data that
    // is not touched
    {
        std::istringstream in(tables + sizeBytes(1) + le32Bytes(5) + "GAUSS" + "next");
        MM::MoistureStorage m;
        m.readBinary(in);
        ASSERT_EQ(1u, m.modelData.size());
        EXPECT_EQ(1u, m.modelData.count("GAUSS"));
        std::string rest;
        in >> rest;
        EXPECT_EQ("next", rest);
    }
    EXPECT_TRUE(readFrom(tables + sizeBytes(0)).modelData.empty());

    // a count beyond any real section, a truncated stream and an overlong key
    // are refused
    EXPECT_THROW(readFrom(tables + sizeBytes(~std::size_t(0))), ZBL::Exception);
    EXPECT_THROW(readFrom(tables + sizeBytes(10001)), ZBL::Exception);
    // Two blocks are announced but the data ends after the first; in the next case the count
    // itself is cut short.
    EXPECT_THROW(readFrom(tables + sizeBytes(2) + le32Bytes(1) + "A"), ZBL::Exception);
    EXPECT_THROW(readFrom(tables + sizeBytes(1).substr(0, 4)), ZBL::Exception);
    try {
        // The message is checked here because the missing key bytes alone would also cause an
        // exception; the length has to be refused before they are read.
        readFrom(tables + sizeBytes(1) + le32Bytes(10001));
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("String length exceeds given maximum!", ex.what());
    }
    // data with a 4-byte count is refused, not read out of step
    if (sizeof(std::size_t) == 8) {
        try {
            readFrom(tables + le32Bytes(1) + le32Bytes(1) + "A");
            FAIL();
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ("Invalid number of model blocks (4294967297) in binary data.", ex.what());
        }
    }
}

// --- measured data -----------------------------------------------------------

TEST(MeasuredData, keptAndWrittenBackUnchanged) {
    // The lines are stored as text and not interpreted, so the sample and geometry lists stay
    // empty. Only the carriage return and the empty line are dropped.
    MM::MeasuredData d;
    d.read(std::vector<std::string>{"  [GEOMETRY]", "  SPECIMEN = A1\r", "", "  WIDTH_0 = 0.1 m"});
    EXPECT_TRUE(d.dataSamples.empty());
    EXPECT_TRUE(d.geometryData.empty());
    std::ostringstream out;
    d.write(out, 2);
    // The indent of 2 applies to the section header alone; the stored lines keep the indentation
    // they came with.
    EXPECT_EQ("\n  [MEASURED_DATA]\n  [GEOMETRY]\n  SPECIMEN = A1\n  WIDTH_0 = 0.1 m\n\n", out.str());

    // Reading an empty text discards the earlier lines, and without lines the header is not
    // written either.
    d.read(std::string());
    std::ostringstream none;
    d.write(none, 0);
    EXPECT_EQ("", none.str());
}
