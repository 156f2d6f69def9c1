// Table and query definitions: what the upgrade of older files needs of them.
// Every table change keeps the rows, their order and the field order.

#include "DaoTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"

#include <gtest/gtest.h>

namespace {

// [Clubs] with four rows, a primary key and a unique second index; a query over it.
QString clubsFile(CDaoDatabase& db)
{
    // The caller's db stays open on the new file, so a test can go on with it directly; the
    // returned path is for those that open the file again.
    const QString path = daotest::NewDbPath(QStringLiteral("clubs.zorx"));
    db.Create(path);
    CDaoTableDef td(&db);
    td.Create(QStringLiteral("Clubs"));
    td.CreateField(daotest::Field("ID", dbLong));
    CDaoFieldInfo name = daotest::Field("Name", dbText, 50);
    // Every row added here must therefore carry a Name, as must the rows the tests add later.
    name.m_bRequired = true;
    td.CreateField(name);
    td.CreateField(daotest::Field("City", dbText, 30));
    CDaoFieldInfo region = daotest::Field("Region", dbText, 20);
    region.m_bAllowZeroLength = true;
    region.m_strDefaultValue = QStringLiteral("\"Mitte\"");
    // The rows below set no Region and get the default. "Mitte" has 5 characters, so it passes the
    // rule Len > 1.
    region.m_strValidationRule = QStringLiteral("Is Null Or Len([Region]) > 1");
    td.CreateField(region);
    // Append stores the table. The indexes come after it because CreateIndex works here on the
    // stored table.
    td.Append();
    CDaoIndexInfo pk;
    pk.m_strName = QStringLiteral("PrimaryKey");
    pk.m_bPrimary = true;
    // The second value is the descending flag: false sorts the index upwards.
    pk.m_fields.append({QStringLiteral("ID"), false});
    td.CreateIndex(pk);
    CDaoIndexInfo byName;
    byName.m_strName = QStringLiteral("Name");
    byName.m_bUnique = true;
    byName.m_fields.append({QStringLiteral("Name"), false});
    td.CreateIndex(byName);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
    const char* rows[][3] = {{"1", "TTC Köln", "Köln"},
                             {"2", "SV Aachen", "Aachen"},
                             {"3", "DJK Bonn", "Bonn"},
                             {"4", "TuS Essen", "Essen"}};
    // The rows go in by ID, which is not the order of the cities. That lets the tests tell the
    // table's order (Köln, Aachen, Bonn, Essen) from that of the query (Aachen, Bonn, Essen,
    // Köln).
    for (const auto& r : rows) {
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("ID"), COleVariant(QString::fromLatin1(r[0]).toInt()));
        rs.SetFieldValue(QStringLiteral("Name"), COleVariant(r[1]));
        rs.SetFieldValue(QStringLiteral("City"), COleVariant(r[2]));
        rs.Update();
    }
    CDaoQueryDef q(&db);
    // Clubs.* is not a fixed list: fields added to the table later show up in the query too. City
    // is named outright, so the query depends on that field keeping its name.
    q.Create(QStringLiteral("ClubsByCity"), QStringLiteral("SELECT Clubs.* FROM Clubs ORDER BY City"));
    q.Append();
    return path;
}

// Opens a new set on each call, so the names are those of the table or query as it is now, not as
// an earlier set saw it.
QStringList fieldNames(CDaoDatabase& db, const QString& source)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, source);
    QStringList names;
    for (int i = 0; i < rs.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        names << info.m_strName;
    }
    return names;
}

// Gives the values of one field as text, in the order the set delivers the rows, so a comparison
// checks the row order along with the values. A source without rows gives an empty list.
QStringList column(CDaoDatabase& db, const QString& source, const QString& field)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, source);
    QStringList values;
    for (; !rs.IsEOF(); rs.MoveNext())
        values << rs.GetFieldValue(field).ToString();
    return values;
}

}  // namespace

TEST(DaoTableDef, FullFieldInformationAndCopiesToAnotherFile)
{
    CDaoDatabase db;
    clubsFile(db);
    CDaoTableDef td(&db);
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.Open(QStringLiteral("Vereine")); }), 3265);  // the caller can tell
    // The layer's own table is answered like a missing one, so callers cannot open it by name.
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.Open(QStringLiteral("MSysZorFields")); }), 3265);
    // Names are found without regard to case, but GetName gives the spelling the table was created
    // with.
    td.Open(QStringLiteral("clubs"));
    EXPECT_EQ(td.GetName(), QStringLiteral("Clubs"));
    EXPECT_EQ(td.GetRecordCount(), 4);
    ASSERT_EQ(td.GetFieldCount(), 4);
    CDaoFieldInfo info;
    td.GetFieldInfo(QStringLiteral("Region"), info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_strName, QStringLiteral("Region"));
    EXPECT_EQ(info.m_nType, dbText);
    EXPECT_EQ(info.m_lSize, 20);
    // Positions count from 1 while the index given to GetFieldInfo counts from 0: Region has index
    // 3 and position 4.
    EXPECT_EQ(info.m_nOrdinalPosition, 4);
    EXPECT_FALSE(info.m_bRequired);
    EXPECT_TRUE(info.m_bAllowZeroLength);
    EXPECT_EQ(info.m_strDefaultValue, QStringLiteral("\"Mitte\""));
    EXPECT_EQ(info.m_strValidationRule, QStringLiteral("Is Null Or Len([Region]) > 1"));
    // Index 1 is Name, the one field clubsFile marks as required.
    td.GetFieldInfo(1, info, AFX_DAO_ALL_INFO);
    EXPECT_TRUE(info.m_bRequired);
    td.GetFieldInfo(0, info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_nType, dbLong);
    // No size was given for this field; a Long reports the 4 bytes of its type.
    EXPECT_EQ(info.m_lSize, 4);

    // A table made in another file from these definitions, field by field.
    CDaoDatabase other;
    other.Create(daotest::NewDbPath(QStringLiteral("copy.zorx")));
    CDaoTableDef copy(&other);
    copy.Create(QStringLiteral("Clubs"));
    for (int i = 0; i < td.GetFieldCount(); ++i) {
        td.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        // The info read from one file is handed on unchanged, so whatever GetFieldInfo failed to
        // fill in would be lost in the copy and show up in the comparison below.
        copy.CreateField(info);
    }
    copy.Append();
    // The definition is already stored, so a second Append meets its own table name.
    EXPECT_EQ(daotest::EngineErrorOf([&] { copy.Append(); }), 3010);
    for (int i = 0; i < td.GetFieldCount(); ++i) {
        CDaoFieldInfo a, b;
        td.GetFieldInfo(i, a, AFX_DAO_ALL_INFO);
        copy.GetFieldInfo(i, b, AFX_DAO_ALL_INFO);
        EXPECT_EQ(a.m_strName, b.m_strName);
        EXPECT_EQ(a.m_nType, b.m_nType);
        EXPECT_EQ(a.m_lSize, b.m_lSize);
        EXPECT_EQ(a.m_lAttributes, b.m_lAttributes);
        EXPECT_EQ(a.m_bRequired, b.m_bRequired);
        EXPECT_EQ(a.m_bAllowZeroLength, b.m_bAllowZeroLength);
        EXPECT_EQ(a.m_strDefaultValue, b.m_strDefaultValue);
        EXPECT_EQ(a.m_strValidationRule, b.m_strValidationRule);
        EXPECT_EQ(a.m_nOrdinalPosition, b.m_nOrdinalPosition);
    }
    CDaoTableDef dup(&other);
    dup.Create(QStringLiteral("CLUBS"));
    // This field makes the definition complete, so the Append below fails for the table name and
    // not for want of fields, which would be 3264.
    dup.CreateField(daotest::Field("ID", dbLong));
    // A repeated field name is refused as soon as the field is created, not at Append, and case
    // makes no difference: "id" clashes with "ID".
    EXPECT_EQ(daotest::EngineErrorOf([&] { dup.CreateField(daotest::Field("id", dbLong)); }), 3191);
    EXPECT_EQ(daotest::EngineErrorOf([&] { dup.Append(); }), 3010);
    CDaoTableDef none(&other);
    none.Create(QStringLiteral("Leer"));
    // A table without fields cannot be stored.
    EXPECT_EQ(daotest::EngineErrorOf([&] { none.Append(); }), 3264);
}

TEST(DaoTableDef, AddedFieldsKeepRowsAndCount)
{
    CDaoDatabase db;
    clubsFile(db);
    CDaoTableDef td(&db);
    td.Open(QStringLiteral("Clubs"));
    // A field copied from an existing one, with a new name and the next position.
    CDaoFieldInfo info;
    td.GetFieldInfo(QStringLiteral("City"), info, AFX_DAO_ALL_INFO);
    info.m_strName = QStringLiteral("Federation");
    // The table has four fields, so 5 puts the copy behind the last one. The position read from
    // City has to be replaced, since it would still be 3.
    info.m_nOrdinalPosition = 5;
    info.m_lSize = 12;
    td.CreateField(info);
    // The table was opened, not created, so CreateField changes the file directly and no Append
    // follows.
    td.CreateField(QStringLiteral("Active"), dbBoolean, 1);
    EXPECT_EQ(td.GetFieldCount(), 6);
    EXPECT_EQ(fieldNames(db, QStringLiteral("[Clubs]")),
              (QStringList{"ID", "Name", "City", "Region", "Federation", "Active"}));
    EXPECT_EQ(column(db, QStringLiteral("[Clubs]"), QStringLiteral("Name")),
              (QStringList{"TTC Köln", "SV Aachen", "DJK Bonn", "TuS Essen"}));
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("Federation")).IsNull());
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Active")), COleVariant::Bool(false));  // No, not null
    // A field before others: the table is rebuilt, rows, indexes and queries stay.
    CDaoFieldInfo shortName = daotest::Field("ShortName", dbText, 20);
    // Position 3 is City's place: ShortName goes in between Name and City, and City and the fields
    // behind it move back by one.
    shortName.m_nOrdinalPosition = 3;
    td.CreateField(shortName);
    EXPECT_EQ(fieldNames(db, QStringLiteral("[Clubs]")),
              (QStringList{"ID", "Name", "ShortName", "City", "Region", "Federation", "Active"}));
    EXPECT_EQ(column(db, QStringLiteral("[Clubs]"), QStringLiteral("City")),
              (QStringList{"Köln", "Aachen", "Bonn", "Essen"}));
    EXPECT_EQ(column(db, QStringLiteral("[ClubsByCity]"), QStringLiteral("City")),
              (QStringList{"Aachen", "Bonn", "Essen", "Köln"}));
    // The four first fields, the two added ones and ShortName: the query's Clubs.* follows the
    // table.
    EXPECT_EQ(fieldNames(db, QStringLiteral("[ClubsByCity]")).size(), 7);
    td.GetFieldInfo(QStringLiteral("City"), info, AFX_DAO_SECONDARY_INFO);
    // City was third before ShortName was put in front of it.
    EXPECT_EQ(info.m_nOrdinalPosition, 4);
    EXPECT_EQ(td.GetIndexCount(), 2);
    // This set was opened before the rebuild; Requery makes it read the table again before a row
    // is added through it.
    rs.Requery();
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ID"), COleVariant(5));
    rs.SetFieldValue(QStringLiteral("Name"), COleVariant("tuS ESSEN"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Update(); }), 3022);  // the unique name index survived, without case
    // The refused row is given up here, so the set is out of its add mode before FindFirst moves
    // it.
    rs.CancelUpdate();
    // Existing rows keep their rowids: an open set still finds them after the rebuild.
    ASSERT_TRUE(rs.FindFirst(QStringLiteral("ID = 3")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("DJK Bonn"));
}

TEST(DaoTableDef, DeleteRenameMoveAndWidenFields)
{
    CDaoDatabase db;
    clubsFile(db);
    CDaoTableDef td(&db);
    td.Open(QStringLiteral("Clubs"));
    // The unique index on Name has to be deleted before its field could be. Region, deleted below,
    // has a default and a rule but is in no index.
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.DeleteField(QStringLiteral("Name")); }), 3280);  // part of an index
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.DeleteField(QStringLiteral("Nope")); }), 3265);
    td.DeleteField(QStringLiteral("Region"));
    EXPECT_EQ(fieldNames(db, QStringLiteral("[Clubs]")), (QStringList{"ID", "Name", "City"}));
    td.SetFieldName(QStringLiteral("City"), QStringLiteral("Ort"));
    EXPECT_EQ(fieldNames(db, QStringLiteral("[Clubs]")), (QStringList{"ID", "Name", "Ort"}));
    EXPECT_EQ(column(db, QStringLiteral("[Clubs]"), QStringLiteral("Ort")),
              (QStringList{"Köln", "Aachen", "Bonn", "Essen"}));
    // The clash is found without regard to case: "name" is taken by Name.
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.SetFieldName(QStringLiteral("Ort"), QStringLiteral("name")); }), 3191);
    // The query names the old field: it fails when opened, as a Jet query did.
    CDaoRecordset broken(&db);
    // ORDER BY City has lost its field. The test asks only that the open fails, not with which
    // error.
    EXPECT_NE(daotest::EngineErrorOf([&] { broken.Open(dbOpenDynaset, QStringLiteral("[ClubsByCity]")); }), 0);
    // Ort moves from the third place to the first, and ID and Name each move back by one.
    td.SetFieldOrdinalPosition(QStringLiteral("Ort"), 1);
    EXPECT_EQ(fieldNames(db, QStringLiteral("[Clubs]")), (QStringList{"Ort", "ID", "Name"}));
    CDaoFieldInfo info;
    td.GetFieldInfo(0, info, AFX_DAO_SECONDARY_INFO);
    EXPECT_EQ(info.m_strName, QStringLiteral("Ort"));
    // Widening a text keeps every value; afterwards longer texts fit.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
    rs.Edit();
    // 40 characters are too long for the field's 30 and fit once it is widened to 80.
    const QString longCity = QString(40, u'x');
    // The length is checked when the value is set, so the error comes before any Update.
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.SetFieldValue(QStringLiteral("Ort"), COleVariant(longCity)); }), 3163);
    rs.CancelUpdate();
    td.SetFieldSize(QStringLiteral("Ort"), 80);
    td.GetFieldInfo(QStringLiteral("Ort"), info);
    EXPECT_EQ(info.m_lSize, 80);
    // The set was opened while the field still held 30 characters; it is read again so that it
    // works with the new size.
    rs.Requery();
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Ort"), COleVariant(longCity));
    rs.Update();
    // Only the first row was edited; the other three values must come through the reordering and
    // the widening unchanged.
    EXPECT_EQ(column(db, QStringLiteral("[Clubs]"), QStringLiteral("Ort")),
              (QStringList{longCity, "Aachen", "Bonn", "Essen"}));
}

// The order of the steps is fixed: the values must be copied before the old field goes, and the
// old field must go before the rename, because a name in use is refused with 3191.
TEST(DaoTableDef, WideningByCopyAsTheUpgradeDoesIt)
{
    // Copy the field with a new size under a temporary name, copy the values,
    // delete the old field, rename the new one.
    CDaoDatabase db;
    clubsFile(db);
    CDaoTableDef td(&db);
    td.Open(QStringLiteral("Clubs"));
    CDaoFieldInfo info;
    td.GetFieldInfo(QStringLiteral("City"), info, AFX_DAO_ALL_INFO);
    info.m_strName = QStringLiteral("CityTmp");
    info.m_lSize = 255;
    // With 0 instead of a real position the new field lands at the end, as the field order checked
    // below shows.
    info.m_nOrdinalPosition = 0;
    td.CreateField(info);
    CDaoRecordset rs(&db);
    // Opened after CreateField, so that the set has CityTmp among its fields.
    rs.Open(&td, dbOpenDynaset);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const COleVariant v = rs.GetFieldValue(QStringLiteral("City"));
        // Each row is its own Edit and Update. The value is read first and passed on as a variant,
        // so a null city would be copied as null.
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("CityTmp"), v);
        rs.Update();
    }
    // The set over the table is closed before the fields beneath it are deleted and renamed.
    rs.Close();
    td.DeleteField(QStringLiteral("City"));
    td.SetFieldName(QStringLiteral("CityTmp"), QStringLiteral("City"));
    td.GetFieldInfo(QStringLiteral("City"), info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_lSize, 255);
    // City is now last: the field carrying the name is the new one, and the old place between Name
    // and Region is gone.
    EXPECT_EQ(fieldNames(db, QStringLiteral("[Clubs]")), (QStringList{"ID", "Name", "Region", "City"}));
    EXPECT_EQ(column(db, QStringLiteral("[Clubs]"), QStringLiteral("City")),
              (QStringList{"Köln", "Aachen", "Bonn", "Essen"}));
    // The stored query reads "Clubs.*" and the new field again.
    EXPECT_EQ(column(db, QStringLiteral("[ClubsByCity]"), QStringLiteral("City")),
              (QStringList{"Aachen", "Bonn", "Essen", "Köln"}));
}

TEST(DaoTableDef, PropertiesTakeEffectAtOnce)
{
    // Declared outside the block because the file is opened a second time below, by a new database
    // object that can know the properties only from the file.
    QString path;
    {
        CDaoDatabase db;
        path = clubsFile(db);
        CDaoTableDef td(&db);
        td.Open(QStringLiteral("Clubs"));
        // All four rows have a city, so none of them conflicts with the new requirement.
        td.SetFieldRequired(QStringLiteral("City"), true);
        td.SetFieldDefaultValue(QStringLiteral("City"), QStringLiteral("\"Unbekannt\""));
        // The rule names no field: the comparison applies to the value of Region itself. It
        // replaces the rule set in clubsFile.
        td.SetFieldValidationRule(QStringLiteral("Region"), QStringLiteral("<> 'Nord'"));
        td.SetFieldValidationText(QStringLiteral("Region"), QStringLiteral("Kein Norden"));
        td.SetFieldAllowZeroLength(QStringLiteral("City"), true);
        // The text after <> has no closing quote. The rule is parsed when it is set, and the
        // failed call leaves the earlier one in place, as the second open of the file confirms.
        EXPECT_EQ(daotest::EngineErrorOf(
                      [&] { td.SetFieldValidationRule(QStringLiteral("Region"), QStringLiteral("<> 'x")); }),
                  3075);
        // Defaults are parsed in the same way: "1 +" lacks its second operand, and "Unbekannt"
        // stays the default.
        EXPECT_EQ(
            daotest::EngineErrorOf([&] { td.SetFieldDefaultValue(QStringLiteral("City"), QStringLiteral("1 +")); }),
            3075);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
        rs.AddNew();
        // Only ID and Name are given. City is required but filled from its default, and Region's
        // "Mitte" passes the rule <> 'Nord', so the row is accepted.
        rs.SetFieldValue(QStringLiteral("ID"), COleVariant(9));
        rs.SetFieldValue(QStringLiteral("Name"), COleVariant("Neu"));
        rs.Update();
        ASSERT_TRUE(rs.FindFirst(QStringLiteral("ID = 9")));
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("City")).bstrVal, QStringLiteral("Unbekannt"));
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Region")).bstrVal, QStringLiteral("Mitte"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("Region"), COleVariant("Nord"));
        // Caught by hand because the message is checked as well as the number: the field's
        // validation text must arrive as the error's description.
        try {
            rs.Update();
            ADD_FAILURE() << "rule not enforced";
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.GetEngineError(), 3316);
            EXPECT_EQ(e.m_pErrorInfo->m_strDescription, QStringLiteral("Kein Norden"));
        }
        rs.CancelUpdate();
        rs.Edit();
        // The default helps only when a row is added; setting a required field to null in an
        // existing row is an error.
        rs.SetFieldValue(QStringLiteral("City"), COleVariant::Null());
        EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Update(); }), 3314);
        rs.CancelUpdate();
    }
    // Kept in the file.
    CDaoDatabase db;
    db.Open(path);
    CDaoTableDef td(&db);
    td.Open(QStringLiteral("Clubs"));
    CDaoFieldInfo info;
    td.GetFieldInfo(QStringLiteral("City"), info, AFX_DAO_ALL_INFO);
    EXPECT_TRUE(info.m_bRequired);
    EXPECT_TRUE(info.m_bAllowZeroLength);
    EXPECT_EQ(info.m_strDefaultValue, QStringLiteral("\"Unbekannt\""));
    td.GetFieldInfo(QStringLiteral("Region"), info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_strValidationRule, QStringLiteral("<> 'Nord'"));
    EXPECT_EQ(info.m_strValidationText, QStringLiteral("Kein Norden"));
}

TEST(DaoTableDef, Indexes)
{
    CDaoDatabase db;
    clubsFile(db);
    CDaoTableDef td(&db);
    td.Open(QStringLiteral("Clubs"));
    ASSERT_EQ(td.GetIndexCount(), 2);
    CDaoIndexInfo info;
    td.GetIndexInfo(0, info);
    EXPECT_EQ(info.m_strName, QStringLiteral("PrimaryKey"));
    // clubsFile set only m_bPrimary; a primary index reports itself as unique and required as
    // well.
    EXPECT_TRUE(info.m_bPrimary && info.m_bUnique && info.m_bRequired);
    ASSERT_EQ(info.m_fields.size(), 1);
    EXPECT_EQ(info.m_fields[0].m_strName, QStringLiteral("ID"));
    // The second index made again from its definition, but not unique.
    td.GetIndexInfo(1, info);
    EXPECT_EQ(info.m_strName, QStringLiteral("Name"));
    EXPECT_TRUE(info.m_bUnique);
    // info was read before the delete and is now the only copy of the definition from which the
    // index is made again.
    td.DeleteIndex(1);
    info.m_bUnique = false;
    td.CreateIndex(info);
    td.GetIndexInfo(QStringLiteral("Name"), info);
    EXPECT_FALSE(info.m_bUnique);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ID"), COleVariant(5));
    rs.SetFieldValue(QStringLiteral("Name"), COleVariant("TuS Essen"));
    rs.Update();  // a second club of that name is allowed now
    // A unique index over duplicates is refused; the rest stays.
    CDaoIndexInfo city;
    city.m_strName = QStringLiteral("CityName");
    city.m_bUnique = true;
    city.m_fields.append({QStringLiteral("Name"), true});
    // Clubs 4 and 5 are both called "TuS Essen" by now, so the unique index cannot be built.
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.CreateIndex(city); }), 3022);
    EXPECT_EQ(td.GetIndexCount(), 2);
    // info still describes the index Name, which exists again.
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.CreateIndex(info); }), 3284);
    CDaoIndexInfo pk2;
    pk2.m_strName = QStringLiteral("Other");
    pk2.m_bPrimary = true;
    pk2.m_fields.append({QStringLiteral("City"), false});
    // The cities do not repeat in a way that matters here: a table has one primary key at most,
    // and ID already holds it.
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.CreateIndex(pk2); }), 3283);
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.DeleteIndex(QStringLiteral("Nope")); }), 3015);
    EXPECT_EQ(daotest::EngineErrorOf([&] { td.GetIndexInfo(QStringLiteral("Nope"), info); }), 3015);
}

TEST(DaoQueryDef, EnumerateDeleteCreateAndReadSql)
{
    CDaoDatabase db;
    const QString path = clubsFile(db);
    struct Query
    {
        const char* name;
        const char* sql;
    };
    const Query template_[] = {
        {"Cities", "SELECT DISTINCT City FROM Clubs"},
        {"ClubsByCity", "SELECT Clubs.* FROM Clubs ORDER BY City"},
        {"ClubsOfCity", "PARAMETERS CityName Text; SELECT * FROM Clubs WHERE City = [CityName]"},
        {"ClubCount", "SELECT Count(*) AS Clubs FROM Clubs"},
    };
    EXPECT_EQ(db.GetQueryDefCount(), 1);
    // Replace every query: delete from the last to the first, create in order.
    for (int i = db.GetQueryDefCount() - 1; i >= 0; --i) {
        CDaoQueryDefInfo qi;
        db.GetQueryDefInfo(i, qi);
        db.DeleteQueryDef(qi.m_strName);
    }
    EXPECT_EQ(db.GetQueryDefCount(), 0);
    for (const Query& q : template_) {
        CDaoQueryDef def(&db);
        def.Create(QString::fromUtf8(q.name), QString::fromUtf8(q.sql));
        def.Append();
    }
    ASSERT_EQ(db.GetQueryDefCount(), 4);
    CDaoQueryDefInfo qi;
    // Found without regard to case, and returned with the name and the SQL exactly as they were
    // given, the PARAMETERS clause included.
    db.GetQueryDefInfo(QStringLiteral("clubsofcity"), qi, AFX_DAO_ALL_INFO);
    EXPECT_EQ(qi.m_strName, QStringLiteral("ClubsOfCity"));
    EXPECT_EQ(qi.m_strSQL, QString::fromUtf8(template_[2].sql));
    EXPECT_EQ(db.GetTableDefCount(), 1);  // queries are no tables

    CDaoQueryDef dup(&db);
    // Tables and queries share one set of names: "Clubs" is taken by the table, and "cities" by
    // the query Cities.
    dup.Create(QStringLiteral("Clubs"), QStringLiteral("SELECT * FROM Clubs"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { dup.Append(); }), 3012);
    dup.Create(QStringLiteral("cities"), QStringLiteral("SELECT * FROM Clubs"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { dup.Append(); }), 3012);
    CDaoQueryDef bad(&db);
    // The SQL is checked when the query is stored. A missing table gives 3078 and an unknown name
    // in an existing table 3061; neither attempt leaves a query behind, so the count stays 4.
    bad.Create(QStringLiteral("Bad"), QStringLiteral("SELECT * FROM Vereine"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { bad.Append(); }), 3078);
    bad.Create(QStringLiteral("Bad"), QStringLiteral("SELECT Nope FROM Clubs"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { bad.Append(); }), 3061);
    EXPECT_EQ(db.GetQueryDefCount(), 4);
    EXPECT_EQ(daotest::EngineErrorOf([&] { db.DeleteQueryDef(QStringLiteral("Bad")); }), 3265);
    EXPECT_EQ(daotest::EngineErrorOf([&] { bad.Open(QStringLiteral("Bad")); }), 3265);

    CDaoRecordset count(&db);
    count.Open(dbOpenDynaset, QStringLiteral("[ClubCount]"));
    EXPECT_EQ(count.GetFieldValue(QStringLiteral("Clubs")).ToLong(), 4);
    CDaoFieldInfo fi;
    count.GetFieldInfo(0, fi);
    // The type of a computed column is derived too: Count(*) reports as a Long.
    EXPECT_EQ(fi.m_nType, dbLong);

    CDaoQueryDef ofCity(&db);
    ofCity.Open(QStringLiteral("ClubsOfCity"));
    // The parameter must have its value before the set is opened on the query. "köln" finds "Köln"
    // because texts are compared without case.
    ofCity.SetParamValue(QStringLiteral("CityName"), COleVariant("köln"));
    CDaoRecordset rs(&db);
    rs.Open(&ofCity);
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("TTC Köln"));
    // Changing the SQL of a stored query rewrites it.
    CDaoQueryDef cities(&db);
    cities.Open(QStringLiteral("Cities"));
    // SetSQL on an opened query writes to the file without an Append. Four cities less Bonn leave
    // three rows, and a second definition object reads the new text back.
    cities.SetSQL(QStringLiteral("SELECT DISTINCT City FROM Clubs WHERE City <> 'Bonn'"));
    EXPECT_EQ(column(db, QStringLiteral("[Cities]"), QStringLiteral("City")).size(), 3);
    CDaoQueryDef again(&db);
    again.Open(QStringLiteral("Cities"));
    EXPECT_EQ(again.GetSQL(), QStringLiteral("SELECT DISTINCT City FROM Clubs WHERE City <> 'Bonn'"));
    // A temporary definition is never stored.
    CDaoQueryDef temp(&db);
    temp.Create(QString(), QStringLiteral("SELECT Name FROM Clubs WHERE ID > 2"));
    CDaoRecordset t(&db);
    t.Open(&temp);
    // IDs 3 and 4 are above 2.
    EXPECT_EQ(t.GetRecordCount(), 2);
    EXPECT_EQ(db.GetQueryDefCount(), 4);
    EXPECT_FALSE(path.isEmpty());
}

TEST(DaoTableDef, DeleteTableDef)
{
    CDaoDatabase db;
    clubsFile(db);
    // Deleting the table does not ask about the query that reads it; ClubsByCity fails only when
    // it is opened, as the last check shows.
    db.DeleteTableDef(QStringLiteral("clubs"));
    EXPECT_EQ(db.GetTableDefCount(), 0);
    EXPECT_EQ(daotest::EngineErrorOf([&] { db.DeleteTableDef(QStringLiteral("Clubs")); }), 3265);
    CDaoRecordset rs(&db);
    EXPECT_NE(daotest::EngineErrorOf([&] { rs.Open(dbOpenDynaset, QStringLiteral("[ClubsByCity]")); }), 0);
}
