#!/usr/bin/python3
"""Drives the window program through the accessibility bus, as a screen reader or a test robot
outside the program does: every control is found by its accessible name, never by its place on
the screen or by the program's object names. It casts a chart, saves it as a case, exports the
case's category as a db file through the real folder chooser and closes the window, then checks
the files the program left behind.

usage: atspi_drive.py PROGRAM DATA_FOLDER EXPORT_FOLDER

Run it through scripts/atspi.sh, which gives it a display, a session bus and the scratch folders.
The exit status is 0 when every step and check passed.
"""
import glob
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

CASE_NAME = "无障碍甲"
BIRTH_YEAR = "1984"
# Lists whose items are data, not controls: a search for a control does not walk their rows.
ITEM_LISTS = {
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_MENU_BAR,
    pyatspi.ROLE_MENU,
}
STARTED = time.monotonic()


class Failure(Exception):
    pass


def log(text):
    print(f"[{time.monotonic() - STARTED:6.1f}s] {text}", flush=True)


class Driver:
    def __init__(self, program, data_folder):
        self.step_started = time.monotonic()
        environment = dict(os.environ, TAVREL_HOME=data_folder)
        self.process = subprocess.Popen([program], env=environment)
        log(f"started {program} as process {self.process.pid}")

    def step(self, text):
        now = time.monotonic()
        log(f"step: {text} (previous step took {now - self.step_started:.1f}s)")
        self.step_started = now

    # Waits for `probe` to give something, while the program runs.
    def wait_for(self, what, probe, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            status = self.process.poll()
            if status is not None:
                raise Failure(f"the program ended with status {status} while waiting for {what}")
            try:
                found = probe()
            except Exception:  # the tree changes under the walk; look again
                found = None
            if found:
                return found
            if time.monotonic() > deadline:
                raise Failure(f"no {what} after {timeout}s")
            time.sleep(0.1)

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    # The program's window titled `title` (a prefix does for message boxes).
    def window(self, title):
        def probe():
            app = self.application()
            if app is None:
                return None
            for index in range(app.childCount):
                top = app.getChildAtIndex(index)
                if top is not None and top.name.startswith(title) and showing(top):
                    return top
            return None

        return self.wait_for(f"window '{title}'", probe)

    def control(self, root, role, name, what=None):
        return self.wait_for(
            what or f"control '{name}'",
            lambda: find(root, lambda a: a.getRole() == role and named(a, name)),
        )

    def close_and_check_exit(self):
        status = self.wait_for_exit(60)
        if status != 0:
            raise Failure(f"the program exited with status {status}")
        log("the program exited with status 0")

    def wait_for_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {timeout}s after it was closed")

    # What the program shows when a step fails: its windows and the texts in them.
    def describe_windows(self):
        app = self.application() if self.process.poll() is None else None
        for top in children(app) if app is not None else []:
            if top is None or not showing(top):
                continue
            labels = find_all(top, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name)
            texts = "; ".join(label.name for label in labels[:5])
            log(f"  window '{top.name}' ({top.getRoleName()}): {texts}")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


# A name matches as typed or with its mnemonic in brackets ("文件" for "文件(F)").
def named(accessible, name):
    text = accessible.name or ""
    return text == name or text.startswith(name + "(")


def find(root, predicate, walk_lists=False):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if node is not root and predicate(node):
            return node
        if node is not root and not walk_lists and node.getRole() in ITEM_LISTS:
            continue
        stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
    return None


def find_all(root, predicate, walk_lists=False):
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if node is not root and predicate(node):
            found.append(node)
        if node is not root and not walk_lists and node.getRole() in ITEM_LISTS:
            continue
        stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
    return found


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def do_action(accessible, *names):
    action = accessible.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for index, offered_name in enumerate(offered):
        if offered_name.lower() in names:
            try:
                action.doAction(index)
            except GLib.GError as error:
                # A menu item answers once its command returns, and a command that asks a
                # question returns when the question is answered: the steps after it check
                # what the action did.
                log(f"'{accessible.name}' did not answer its action ({error.message}); going on")
            return
    raise Failure(f"'{accessible.name}' offers {offered}, none of {names}")


def press(accessible):
    do_action(accessible, "press", "toggle", "click")


def type_text(accessible, text):
    accessible.queryEditableText().setTextContents(text)
    shown = accessible.queryText().getText(0, -1)
    if shown != text:
        raise Failure(f"'{accessible.name}' shows '{shown}' after typing '{text}'")


def checked(accessible):
    return accessible.getState().contains(pyatspi.STATE_CHECKED)


# A click as a mouse gives it, at a point of the control's box on the screen.
def click_at(accessible, x_offset):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + x_offset(box), box.y + box.height // 2, "b1c")


def answer(driver, title, reply):
    box = driver.window(title)
    button = driver.control(box, pyatspi.ROLE_PUSH_BUTTON, reply, f"button '{reply}' in '{title}'")
    press(button)


def sqlite_count(database, sql):
    result = subprocess.run(["sqlite3", database, sql], capture_output=True, text=True)
    if result.returncode != 0:
        raise Failure(f"sqlite3 on {database}: {result.stderr.strip()}")
    return int(result.stdout.strip() or 0)


def drive(driver, data_folder, export_folder):
    driver.step("wait for the main window")
    main = driver.window("Tavrel")
    panel = driver.wait_for("the panel 出生资料", lambda: find(main, lambda a: a.name == "出生资料"))

    driver.step("type the name into 姓名 and the birth year into 年")
    type_text(driver.control(panel, pyatspi.ROLE_TEXT, "姓名"), CASE_NAME)
    type_text(driver.control(panel, pyatspi.ROLE_TEXT, "年"), BIRTH_YEAR)

    driver.step("press 本命盘 in the panel")
    press(driver.control(panel, pyatspi.ROLE_PUSH_BUTTON, "本命盘"))
    save = driver.control(panel, pyatspi.ROLE_PUSH_BUTTON, "存新")
    analysis = driver.control(main, pyatspi.ROLE_TEXT, "星命分析")
    driver.wait_for("the analysis of the cast", lambda: analysis.queryText().characterCount > 0)

    driver.step("press 存新 and choose a category")
    press(save)
    chooser = driver.window("分类保存")
    categories = driver.control(chooser, pyatspi.ROLE_COMBO_BOX, "类别")
    items = [item.name for item in children(children(categories)[0])]
    if not items:
        raise Failure("the category list is empty")
    category = items[1] if len(items) > 1 else items[0]
    log(f"categories offered: {items}; choosing {category}")
    field = find(categories, lambda a: a.getRole() == pyatspi.ROLE_TEXT, walk_lists=True)
    type_text(field, category)
    press(driver.control(chooser, pyatspi.ROLE_PUSH_BUTTON, "确定"))
    driver.wait_for("the saved case (存旧 on the save button)",
                    lambda: find(panel, lambda a: a.name == "存旧"))

    driver.step("open 文件 › 导入导出 › 导出db文件")
    bar = find(main, lambda a: a.getRole() == pyatspi.ROLE_MENU_BAR)
    item = bar
    for name in ("文件", "导入导出", "导出db文件"):
        item = driver.wait_for(
            f"menu item '{name}'",
            lambda: find(item, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM and named(a, name),
                         walk_lists=True))
    press(item)

    driver.step(f"tick the category {category} alone and press 确定导出")
    chooser = driver.window("选择导出类别")
    every = driver.control(chooser, pyatspi.ROLE_CHECK_BOX, "全部")
    entries = driver.control(chooser, pyatspi.ROLE_LIST, "类别")
    rows = driver.wait_for("the category entries", lambda: find_all(
        entries, lambda a: a.getRole() == pyatspi.ROLE_LIST_ITEM, walk_lists=True))
    entry = next((row for row in rows if row.name == category), None)
    if entry is None:
        raise Failure(f"the export list has no entry {category}")
    press(every)
    driver.wait_for("every entry unticked by 全部", lambda: not any(checked(r) for r in rows))
    # The box of an entry answers a click on it, as a mouse gives it.
    click_at(entry, lambda box: box.height // 2)
    driver.wait_for(f"the entry {category} ticked", lambda: checked(entry))
    ticked = [row.name for row in rows if checked(row)]
    if ticked != [category]:
        raise Failure(f"the ticked entries are {ticked}")
    press(driver.control(chooser, pyatspi.ROLE_PUSH_BUTTON, "确定导出"))

    driver.step(f"choose the folder {export_folder} in the folder chooser")
    folders = driver.window("请选择存放位置")
    fields = driver.wait_for("the folder field", lambda: find_all(
        folders, lambda a: a.getRole() == pyatspi.ROLE_TEXT and showing(a) and a.name))
    log("fields of the folder chooser: " + ", ".join(f"'{f.name}'" for f in fields))
    field = fields[-1]
    type_text(field, export_folder)
    buttons = find_all(folders, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(a))
    log("buttons of the folder chooser: " + ", ".join(f"'{b.name}'" for b in buttons))
    accept = next((b for b in buttons if named(b, "选择")), None)
    if accept is None:
        raise Failure("the folder chooser has no button 选择")
    press(accept)

    driver.step("answer 否 to opening the export folder")
    answer(driver, "打开文件夹", "否")

    driver.step("close the window with 文件 › 退出程序 and answer 是")
    item = bar
    for name in ("文件", "退出程序"):
        item = driver.wait_for(
            f"menu item '{name}'",
            lambda: find(item, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM and named(a, name),
                         walk_lists=True))
    press(item)
    answer(driver, "关闭", "是")
    driver.close_and_check_exit()
    return category


def check_files(data_folder, export_folder, category):
    log("check: the exported db file holds the case")
    exported = glob.glob(os.path.join(export_folder, "*.db"))
    if len(exported) != 1:
        raise Failure(f"the export folder holds {exported}, not one db file")
    query = f"select count(*) from case_data where name = '{CASE_NAME}' and className = '{category}';"
    if sqlite_count(exported[0], query) != 1:
        raise Failure(f"{exported[0]} does not hold the case {CASE_NAME} in {category}")
    log(f"check: {os.path.basename(exported[0])} holds {CASE_NAME} in {category}")
    store = os.path.join(data_folder, "dat", "tavrel.db")
    if sqlite_count(store, query) != 1:
        raise Failure(f"the store {store} does not hold the case {CASE_NAME} in {category}")
    log(f"check: the program's store holds {CASE_NAME} in {category}")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, data_folder, export_folder = sys.argv[1:]
    driver = Driver(program, data_folder)
    try:
        category = drive(driver, data_folder, export_folder)
        check_files(data_folder, export_folder, category)
    except Failure as failure:
        log(f"FAILED: {failure}")
        driver.describe_windows()
        return 1
    finally:
        driver.stop()
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
