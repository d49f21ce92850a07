// SPDX-License-Identifier: GPL-3.0-or-later
// Where the table's card pictures come from: the card picture library,
// loaded once, one picture fetched for each card drawn. A library that
// cannot be loaded, or a picture it does not have, is reported once and
// stops all further attempts for the rest of the run.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class CardModule;
class QWidget;

class CardPictureSource {
public:
    explicit CardPictureSource(QWidget* owner);
    ~CardPictureSource();
    CardPictureSource(const CardPictureSource&) = delete;
    CardPictureSource& operator=(const CardPictureSource&) = delete;

    // The library's file name and the folders searched before the system's
    // search (empty: the program's own folder and the current directory).
    // Tests point these elsewhere.
    void SetLibrary(const QString& fileName, const QStringList& folders);

    bool Loaded() const;
    // The load failed or a picture was missing: nothing more is tried.
    bool Failed() const { return failed_; }

    // Loads the library; on failure tells the player why, in three boxes.
    bool Load();
    // Loads picture `number` into `out` (always Format_RGB32, 72 x 96);
    // reports once a picture that is missing, is no picture or has another
    // size. Every call asks the library again: nothing is kept between
    // calls.
    bool Fetch(int number, QImage& out);
    // Picture `number` at `pixels` (Format_RGB32). At 72 x 96 this is the
    // Fetch above. At any other size the library draws it afresh from its
    // shapes, or, when it cannot, its 72 x 96 picture is smoothly scaled.
    // Those pictures are kept, a set for each of the last few sizes asked
    // for (card faces and empty Piles differ with large cards): making one
    // costs far more than drawing it.
    bool Fetch(int number, const QSize& pixels, QImage& out);
    void Release();
    // The loaded module, for tests that look at where it came from.
    const CardModule* Module() const { return module_.get(); }

    // The library's own kind of picture, read straight from its bytes: a
    // 72 x 96 uncompressed 24-bit BMP becomes an RGB32 image without the
    // general image reader. False for anything else, which is left to the
    // general reader.
    static bool DecodeCardBmp(const unsigned char* data, std::size_t size, QImage& out);

private:
    QWidget* owner_;
    QString fileName_ = QStringLiteral("qivres1.dll");
    QStringList folders_;
    std::unique_ptr<CardModule> module_;
    bool failed_ = false;
    struct KeptSet {
        QSize size;
        std::array<QImage, 56> pictures;
    };
    std::vector<KeptSet> kept_; // the size used last at the back
};
