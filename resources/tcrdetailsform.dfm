object DetailsForm: TCRDetailsForm
  Message = 'Error Details'
  MinWidth = 0
  OnAction = ''
  Timer = 0
  object ContinueBtn: INVButton
    Caption = 'Continue'
    Enabled = True
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object SkipBtn: INVButton
    Caption = 'Skip'
    Enabled = True
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object CancelBtn: INVButton
    Caption = 'Cancel'
    Enabled = True
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object Label1: INVLabel
    Caption = 'in which situation did the error occur?'
    Enabled = True
    Spacing = 0
  end
  object DetailsMemo: INVEdit
    Lines = 9
    Optional = False
    Colored = True
    Valid = True
    Text = ''
    OutputName = 'error details'
    OutputType = nvoOwnSection
    Enabled = True
    Spacing = 0
  end
end
