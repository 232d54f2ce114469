// The drop-down lists of numbers and of texts carrying numbers: rounding by precision, what
// select finds and what get reads back.
#include <QtTest>

#include "widgets/strvaluecmbbox.h"
#include "widgets/valuecmbbox.h"

class TestValueLists : public QObject {
    Q_OBJECT

  private slots:
    void rounding_byPrecision_data();
    void rounding_byPrecision();
    void valueList_selectsByTheRoundedValueAndReadsItBack();
    void textList_selectsByTheStoredValue();
};

void TestValueLists::rounding_byPrecision_data() {
    QTest::addColumn<int>("precision");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0: half up") << 0 << 2.5 << 3.0 << "3";
    QTest::newRow("0: half away from zero") << 0 << -2.5 << -3.0 << "-3";
    QTest::newRow("1: counted 0.3") << 1 << 3 * 0.1 << 0.3 << "0.3";
    QTest::newRow("1: counted 6.0") << 1 << 5.999999999999995 << 6.0 << "6.0";
    QTest::newRow("1: half") << 1 << 0.25 << 0.3 << "0.3";
    QTest::newRow("2") << 2 << 1.005 << 1.0 << "1.00";
    QTest::newRow("2: half") << 2 << 0.125 << 0.13 << "0.13";
    QTest::newRow("3") << 3 << 0.0125 << 0.013 << "0.013";
    QTest::newRow("other precision is 0") << 7 << 1.4 << 1.0 << "1";
}

void TestValueLists::rounding_byPrecision() {
    QFETCH(int, precision);
    QFETCH(double, value);
    QFETCH(double, rounded);
    QFETCH(QString, shown);
    // Exactly, not fuzzily: the rounded value is what the record stores.
    QVERIFY2(CValueCmbBox::rounded(value, precision) == rounded,
             qPrintable(QString::number(CValueCmbBox::rounded(value, precision), 'g', 17)));
    QCOMPARE(CValueCmbBox::format(value, precision), shown);
}

void TestValueLists::valueList_selectsByTheRoundedValueAndReadsItBack() {
    CValueCmbBox box;
    QCOMPARE(box.get(), -1.0);
    for (int k = 1; k <= 5; ++k) {
        box.add(1, k * 0.1);
    }
    QCOMPARE(box.count(), 5);
    QCOMPARE(box.itemText(2), QStringLiteral("0.3"));
    box.select(0.3);
    QCOMPARE(box.currentIndex(), 2);
    QVERIFY(box.get() == 0.3);

    // A value that no entry rounds to leaves the selection.
    box.select(0.35);
    QCOMPARE(box.currentIndex(), 2);

    box.clear();
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.get(), -1.0);
    box.add(0, 500);
    box.select(0.3);
    QCOMPARE(box.get(), 500.0);
}

void TestValueLists::textList_selectsByTheStoredValue() {
    CStrValueCmbBox box;
    box.add(0, 1, "0 - 1 Volt");
    box.add(0, 4, "0.8 - 1.6 Volt");
    box.add(1, 2.26, "rounded when read");
    box.select(4);
    QCOMPARE(box.currentText(), QStringLiteral("0.8 - 1.6 Volt"));
    QCOMPARE(box.get(), 4.0);

    // The stored value is compared as it is, the value read is rounded.
    box.select(2.3);
    QCOMPARE(box.currentIndex(), 1);
    box.select(2.26);
    QCOMPARE(box.currentIndex(), 2);
    QVERIFY(box.get() == 2.3);

    box.clear();
    QCOMPARE(box.get(), -1.0);
    box.select(4);
    QCOMPARE(box.currentIndex(), -1);
}

QTEST_MAIN(TestValueLists)
#include "widgets_valuelists_test.moc"
