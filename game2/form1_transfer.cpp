// The automatic transfer to the Piles, one card per call, with the card's
// flight from its place to its Pile.
#include "game2/form1.h"

#include "game2/core/auto_transfer.h"

void TForm1::TransferToPiles()
{
    HeldTableLock lock(lock_, LockCode::CardTransfer, TableLockApplies());
    const game2::AutoTransferScan scan = game2::ScanForPileTransfer(table_, settings_.TransferDetails);
    transferActed_ = !scan.ranksCleared.empty() || scan.transfer.has_value();
    if (scan.cardHeld)
        return;

    for (const game2::RankCleared& rank : scan.ranksCleared)
        SetStatusText(1, QString::fromStdString(rank.statusText));
    if (scan.detailsOff) {
        // A Column now reaches into the panel: the details make way.
        panel_.Clear(true);
        panel_.SetDetailsShown(false);
        SetStatusText(0, "Transfer Details off by lack of space.");
    }
    if (!scan.transfer)
        return;

    // The Pile takes the card, the card flies there over its old place, and
    // only then is the old place emptied and the table repainted.
    const game2::PileTransfer& move = *scan.transfer;
    game2::LayOnPile(table_, move);
    AnimateCard(move.card, move.start.x, move.start.y, move.end.x, move.end.y);
    if (settings_.TransferInfo)
        SetStatusText(2, QString::fromStdString(move.statusText));
    game2::ClearTransferOrigin(table_, move);
    FormPaint();
    flags_.PanelRedraw = true;
}
