// What each module function the page calls does, in a line a learner reads
// before its contract: the contract, from the module's header, says it
// exactly, in the words of the code.

const list = {
  addNode: 'Walks from the front to the first node not less than the value, and links a new node in before it, unless the value is there already.',
  addWord: 'Walks from the front to the first node not less than the word, and links a new node in before it, or counts the word once more when that node holds it.',
  removeNode: 'Walks from the front to the node holding the value, and unlinks it: the node before it then links past it.',
  searchList: 'Walks from the front until it meets a node not less than the value sought: the value is in the list only if that node holds it.',
};

export const plainWords = {
  'avl::AVL_Insert': 'Walks down from the root to an empty place, hangs a new leaf there, and on the way back up fixes each height and rotates any node out of balance.',
  'avl::AVL_Retrieve': 'Walks down from the root, left for a smaller number and right for a greater one, until it meets the number or falls off the tree.',
  'avl::AVL_Delete': 'Finds the node, takes it out (a node with two children gives its place to its successor), and on the way back up fixes each height and rotates any node out of balance.',
  'bst::BST_Insert': 'Walks down from the root, left for a smaller number and right otherwise, and hangs a new leaf at the empty place it reaches. It never rebalances.',
  'bst::BST_Retrieve': 'Walks down from the root, left for a smaller number and right for a greater one, until it meets the number or falls off the tree.',
  'bst::BST_Delete': 'Finds the node and takes it out: a leaf simply goes, a single child takes its place, and a node with two children takes its successor\'s number, the successor\'s old node going instead.',
  'max_heap::heapInsert': 'Puts the value in the first free slot, then swaps it with its parent while it is greater, so it climbs to its place.',
  'max_heap::heapDelete': 'Takes the greatest value out of slot 0, moves the last value there, then swaps it with its greater child while it is smaller, so it sinks to its place.',
  ...Object.fromEntries(['number_list', 'word_list', 'bi_word_list'].flatMap((module) => ['addNode', 'removeNode', 'searchList']
    .map((name) => [`${module}::${name}`, list[name === 'addNode' && module !== 'number_list' ? 'addWord' : name]]))),
};
