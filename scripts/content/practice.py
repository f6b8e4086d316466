"""The brush practice: the wood shop offering one order, a painted board (the
board is painted, then shown on the plinth with its capture), in the scene
PracticeBrushOrder, which the boot scene PracticeBoot plays alone; the board alone on the
practice bench is the hand-made scene PracticeBrush."""
from common import asset, group, mesh, resource, scene
import level01
from orders import (board, finish_work_object, load_capture, order_level, paint_work_object, paintable,
                    shows_capture, stains)

BOARD = (0.8, 0.05, 0.52)


def board_piece():
    return group("Piece", [paintable("Board", BOARD, (0, 0.025, 0)),
                           board("CleatL", (0.05, 0.02, 0.46), "#8b5a33", (-0.33, -0.01, 0)),
                           board("CleatR", (0.05, 0.02, 0.46), "#8b5a33", (0.33, -0.01, 0))])


def board_preview(good):
    """The board standing on two feet, facing the camera; the poor one leans and is stained."""
    lean = 0 if good else 6
    children = [group("Stand", [board("FootL", (0.06, 0.04, 0.3), "#8b5a33", (-0.28, 0.02, 0)),
                                board("FootR", (0.06, 0.04, 0.3), "#8b5a33", (0.28, 0.02, 0))]),
                group("Display", [shows_capture("Board", BOARD, (0, 0.025, 0))], pos=[0, 0.32, 0.06],
                      rot=[72, 0, lean])]
    if not good:
        children += stains([((0.12, 0.05, -0.12), (0.1, 0.004, 0.06)), ((-0.2, 0.03, 0.1), (0.08, 0.004, 0.05))])
    return group("PaintedBoardGood" if good else "PaintedBoardPoor", children,
                 comps=[load_capture("PaintedBoard", ["Display/Board"])])


def build():
    level = order_level("PaintedBoardLevel", [paint_work_object("Board", board_piece(), ["Board"], "PaintedBoard", ""),
                                              finish_work_object("")])
    resource("Orders/Practice/PaintedBoardLevel", level)
    resource("Orders/Practice/PaintedBoardGood", board_preview(True))
    resource("Orders/Practice/PaintedBoardPoor", board_preview(False))
    resource("Orders/Practice/PaintedBoard", {
        "type": "ScriptableOrder", "orderName": "Painted Board", "cost": 80, "customer": asset("Customers/Kid"),
        "orderLevel": asset("Orders/Practice/PaintedBoardLevel"),
        "previewModels": [asset("Orders/Practice/PaintedBoardGood"), asset("Orders/Practice/PaintedBoardPoor")],
        "previewScale": 0.9})
    resource("Levels/Practice", {"type": "LevelsPreset",
                                 "levels": [{"sceneName": "PracticeBrushOrder", "isAllowForRandomSelection": True}]})
    scene("PracticeBrushOrder", level01.lights() + [level01.room(), level01.pegboard(), level01.shelf(),
                                               level01.workbench(), level01.props(), level01.cameras(),
                                               level01.stage(("Orders/Practice/PaintedBoard",)),
                                               level01.level_canvas()])
